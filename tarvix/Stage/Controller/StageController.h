#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::Stage::Controller {

// Keeps the stage counter on screen in step with the record: after every load and every change.
class StageController : public engine::core::Component {
public:
    std::shared_ptr<PlayerData::Model::PlayerDataModel> playerData;
    engine::core::Ref<Kestrune::CloudSave::Controller::CloudSaveController> cloudSaveController;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> stageView;

    StageController() = default;
    // A copy carries the references; it listens once it wakes.
    StageController(const StageController& other)
        : Component(other), playerData(other.playerData), cloudSaveController(other.cloudSaveController),
          stageView(other.stageView) {}

    void UpdateStageView();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override { subscriptions.Clear(); }

private:
    engine::core::Subscriptions subscriptions;
};

}  // namespace Tarvix::Stage::Controller
