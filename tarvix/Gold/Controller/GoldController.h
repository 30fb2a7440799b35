#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::Gold::Controller {

// Keeps the gold counter in step with the record: refreshed when the record arrives and on every change.
class GoldController : public engine::core::Component {
public:
    std::shared_ptr<Tarvix::PlayerData::Model::PlayerDataModel> playerData;
    engine::core::Ref<Kestrune::CloudSave::Controller::CloudSaveController> cloudSaveController;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> goldView;

    void UpdateGoldView();
    bool HasEnoughGold(int num) const;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    // Held for the component's whole life; the handlers check that it is still there.
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::Gold::Controller
