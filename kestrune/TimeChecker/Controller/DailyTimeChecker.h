#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/services/Clock.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/TimeChecker/Interface/ITimeDataHolder.h"

namespace Kestrune::TimeChecker::Controller {

// Notices a new calendar day when the record has been loaded: a daily stamp from an earlier day (or one that
// does not read) is rewritten with now and raises its OnTimeUpdated once.
class DailyTimeChecker : public engine::core::Component {
public:
    std::shared_ptr<Kestrune::TimeChecker::Interface::ITimeDataHolder> playerData;
    engine::core::Ref<Kestrune::CloudSave::Controller::CloudSaveController> cloudSaveController;
    std::shared_ptr<const engine::platform::services::IClock> clock = std::make_shared<engine::platform::services::SystemClock>();

    void UpdateTime();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Kestrune::TimeChecker::Controller
