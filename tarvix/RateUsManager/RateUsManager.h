#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/services/IReviewService.h"
#include "engine/ui/Button.h"

namespace Tarvix::RateUsManager {

// Counts launches and asks for a store review on the 5th and the 10th, and whenever the rate button is pressed
// (once per launch at most, with the automatic prompt included).
class RateUsManager : public engine::core::Component {
public:
    static constexpr const char* TIMES_LAUNCHED_KEY = "timesLaunched";

    engine::core::Ref<engine::ui::Button> rateUsBtn;
    int lauchCount = 0;
    std::shared_ptr<engine::platform::StoredSettings> storedSettings;
    std::shared_ptr<engine::platform::services::IReviewService> reviewService;

    void RequestReview();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::RateUsManager
