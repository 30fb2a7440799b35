#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/services/Clock.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/TimeChecker/Interface/ITimeDataHolder.h"

namespace Kestrune::TimeChecker::Controller {

// Credits whole elapsed refill intervals: moves the minute stamp forward by them (the rest of a partial interval
// stays in it) and raises the stamp's OnTimeUpdatedWithCount with their number. Runs when the record has been
// loaded and then every delayToCheckAgainSeconds of game time.
class MinuteTimeChecker : public engine::core::Component {
public:
    // Past this many intervals at once the credit is cut: energy is capped long before, and the stamp math
    // stays in range for a stamp from year 1.
    static constexpr int MAX_INTERVALS = 100000000;

    float delayToCheckAgainSeconds = 60.0f;
    float timeIntervalInMinutes = 18.0f;
    std::shared_ptr<Kestrune::TimeChecker::Interface::ITimeDataHolder> playerData;
    engine::core::Ref<Kestrune::CloudSave::Controller::CloudSaveController> cloudSaveController;
    std::shared_ptr<const engine::platform::services::IClock> clock = std::make_shared<engine::platform::services::SystemClock>();

    void UpdateTime();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Kestrune::TimeChecker::Controller
