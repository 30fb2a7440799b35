/*
 * Counts the review requests and prompts made over a series of simulated launches. Each call to
 * Launch builds a new world, manager and review service, while the settings last for the whole
 * test, so the stored launch count is what links one launch to the next. The counters of the
 * review service therefore start at zero every time.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/services/ReviewServiceStandIn.h"
#include "tarvix/RateUsManager/RateUsManager.h"
#include "tests/engine/platform/TempFolder.h"

using namespace engine::core;
using engine::platform::services::ReviewServiceStandIn;
using Tarvix::RateUsManager::RateUsManager;

namespace {

struct LaunchOutcome {
    int requests;
    int launches;
};

class RateUsPrompt : public testing::Test {
protected:
    engine::platform::test::TempFolder folder;
    // Uses folder, so it must be declared after it.
    std::shared_ptr<engine::platform::StoredSettings> settings =
        std::make_shared<engine::platform::StoredSettings>(folder / "settings.db");

    // One launch; `press` presses the rate button after the start.
    LaunchOutcome Launch(bool press = false, bool fail = false) {
        World world;
        FrameLoop loop{world};
        auto review = std::make_shared<ReviewServiceStandIn>();
        review->failRequests = fail;
        GameObject& button = world.CreateGameObject("Rate");
        auto& rate = button.AddComponent<engine::ui::Button>();
        GameObject& o = world.CreateGameObject("RateUs");
        // Kept inactive until the button, settings and service are set, so the manager does not
        // start without them.
        o.SetActive(false);
        auto& manager = o.AddComponent<RateUsManager>();
        manager.rateUsBtn = &rate;
        manager.storedSettings = settings;
        manager.reviewService = review;
        o.SetActive(true);
        loop.RunFrames(2);
        if (press) {
            // Pressed twice, so a total of one request shows that the second press was ignored.
            rate.onClick.Invoke();
            rate.onClick.Invoke();
            loop.RunFrames(2);
        }
        return {review->requests, review->launches};
    }
};

TEST_F(RateUsPrompt, PromptsOnTheFifthAndTenthLaunchOnly) {
    for (int n = 1; n <= 14; ++n) {
        LaunchOutcome outcome = Launch();
        bool prompted = n == 5 || n == 10;
        EXPECT_EQ(outcome.requests, prompted ? 1 : 0) << "launch " << n;
        EXPECT_EQ(outcome.launches, prompted ? 1 : 0) << "launch " << n;
    }
    EXPECT_EQ(settings->GetInt("timesLaunched"), 14);
}

TEST_F(RateUsPrompt, TheButtonAsksOncePerLaunchAutomaticPromptIncluded) {
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Launch(n == 2).requests, n == 2 ? 1 : 0);
    EXPECT_EQ(Launch(true).requests, 1) << "the fifth launch's prompt already ran: the button adds nothing";
    // This is the sixth launch, with no automatic prompt, so the request that fails is the
    // button's.
    EXPECT_EQ(Launch(true, true).launches, 0) << "a failed request ends quietly";
}

}  // namespace
