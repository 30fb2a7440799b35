#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/services/Clock.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::Energy::Controller {

// Energy: spent to start a stage, refilled by the minute checker's elapsed intervals and by rewarded videos,
// always kept within 0 ... maxEnergy. Shows the count and, below the cap, the countdown to the next refill.
class EnergyController : public engine::core::Component {
public:
    // The countdown's own interval and cap; fixed, whatever the checker and maxEnergy are set to.
    static constexpr int COUNTDOWN_MINUTES = 18;
    static constexpr int COUNTDOWN_CAP = 25;

    int regenerationRatePerMinute = 1;
    int maxEnergy = 25;
    std::shared_ptr<Tarvix::PlayerData::Model::PlayerDataModel> playerData;
    engine::core::Ref<Kestrune::CloudSave::Controller::CloudSaveController> cloudSaveController;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> energyView;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> regenCountdownView;
    std::shared_ptr<const engine::platform::services::IClock> clock = std::make_shared<engine::platform::services::SystemClock>();

    // Sets the energy to newCount clamped to 0 ... maxEnergy, raises the record's change event, shows it.
    // A negative maxEnergy is a configuration error and throws.
    void UpdateEnergyCount(int newCount);
    void IncreaseEnergyCount(int num);
    void DecreaseEnergyCount(int num);
    void SetEnergyCount(int num);
    bool HasEnoughEnergy(int num) const;
    void CheckReplenishedEnergy(int count);
    void UpdateCountdownText();
    // The countdown text for the record as it is now ("", "Updating..." or "+1 in mm:ss").
    std::string CountdownText() const;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDataReceived();

    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::Energy::Controller
