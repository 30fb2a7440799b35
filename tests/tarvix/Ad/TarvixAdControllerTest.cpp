// Rewarded videos pay only for a video that was shown and watched to the end, one reward at a time; the energy
// video and the daily allowance.
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/tarvix/PlayerData/MetaLaunch.h"

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::platform::services::AdPolicy;
using engine::platform::test::TempFolder;
using Kestrune::Ad::Enum::adType;
using Tarvix::PlayerData::Test::MetaLaunch;
using Tarvix::PlayerData::Test::TestCloud;

namespace {

class Ads : public testing::Test {
protected:
    TempFolder folder;
    TestCloud cloud;
    std::unique_ptr<MetaLaunch> launch;

    // The energy and the allowance go into the defaults before Load, so they are starting values.
    // Changes during a test go to live instead.
    void Start(AdPolicy policy, int energy = 10, int allowance = 10) {
        launch.reset();  // scene singletons: one launch at a time
        launch = std::make_unique<MetaLaunch>(folder.path(), cloud.store, policy);
        launch->defaults->SetEnergyCount(energy);
        launch->defaults->SetAvailableAdsCount(allowance);
        ASSERT_TRUE(launch->Load());
        launch->loop.RunFrames(2);  // the stand-in reports its loads
    }
    void Play() { launch->loop.RunFrames(3); }
};

// Starting from 3 shows that the 10 comes from the load and not from the default.
TEST_F(Ads, EveryLoadRefillsTheAllowanceToTen) {
    Start(AdPolicy::AlwaysFinish, 10, 3);
    EXPECT_EQ(launch->live->AvailableAdsCount(), 10);
    EXPECT_EQ(MetaLaunch::Shown(launch->adsView), "OK (10/10)");
}

// A video is worth 5 energy, as the tests that go from 10 to 15 show. From 22 that would make 27,
// so 25 proves the cap.
TEST_F(Ads, AnEnergyVideoAt22GivesTheCapAndUsesOneOfTheAllowance) {
    Start(AdPolicy::AlwaysFinish, 22);
    launch->adRules->ShowRewardedForEnergy();
    Play();
    EXPECT_EQ(launch->live->EnergyCount(), 25);
    EXPECT_EQ(launch->live->AvailableAdsCount(), 9);
    EXPECT_EQ(MetaLaunch::Shown(launch->adsView), "OK (10/10)") << "the text changes at the next press";
    EXPECT_FALSE(launch->adRules->IsRewardPending());
}

// The first request has allowance but full energy; the second has room for energy but no
// allowance. Each refusal therefore has a single cause, and the count of shown videos stays 0
// throughout.
TEST_F(Ads, NoVideoAtTheCapOrWithoutAllowance) {
    Start(AdPolicy::AlwaysFinish, 25);
    launch->adRules->ShowRewardedForEnergy();
    Play();
    EXPECT_EQ(launch->sdk->showCalls(), 0);
    launch->live->SetAvailableAdsCount(0);
    launch->live->SetEnergyCount(3);
    launch->adRules->ShowRewardedForEnergy();
    Play();
    EXPECT_EQ(launch->sdk->showCalls(), 0);
    // The refused press still refreshes the text, which now shows the allowance of 0.
    EXPECT_EQ(MetaLaunch::Shown(launch->adsView), "OK (0/10)");
}

// The refused request must leave no callback behind. The later energy video pays its own 5, from
// 10 to 15, and the reroll count stays 0.
TEST_F(Ads, ARequestWithoutALoadedVideoIsNotPaidByALaterOne) {
    Start(AdPolicy::NeverLoad, 10);
    int rerolls = 0;
    EXPECT_FALSE(launch->adRules->ShowRewardedVideo([&] { ++rerolls; }));
    Play();
    launch->sdk->SetPolicy(AdPolicy::AlwaysFinish);
    launch->ads->isInitialized = false;
    // A second initialisation under the new policy gets a video loaded, which the first policy
    // never did.
    launch->sdk->Init("key", 4);
    Play();
    launch->adRules->ShowRewardedForEnergy();
    Play();
    EXPECT_EQ(launch->live->EnergyCount(), 15);
    EXPECT_EQ(rerolls, 0) << "a stale reroll must not run on the energy video";
}

// Under either policy the first callback must never run, and the pending mark must clear so that a
// second request is accepted.
TEST_F(Ads, AVideoClosedEarlyOrFailingToShowPaysNothingAndFreesTheNextRequest) {
    for (AdPolicy policy : {AdPolicy::CloseEarly, AdPolicy::FailToShow}) {
        Start(policy, 10);
        int paid = 0;
        EXPECT_TRUE(launch->adRules->ShowRewardedVideo([&] { ++paid; }));
        launch->loop.RunSeconds(1.5f);
        EXPECT_EQ(paid, 0);
        EXPECT_FALSE(launch->adRules->IsRewardPending());
        launch->sdk->SetPolicy(AdPolicy::AlwaysFinish);
        int second = 0;
        EXPECT_TRUE(launch->adRules->ShowRewardedVideo([&] { ++second; }));
        Play();
        // Checked again after the second video, because a callback left from the first could be
        // paid along with it.
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(second, 1);
    }
}

// A request made while another is pending is refused, not queued: its callback has still not run
// after the first was paid.
TEST_F(Ads, OneRewardPendingAtATime) {
    Start(AdPolicy::AlwaysFinish, 10);
    int first = 0, second = 0;
    EXPECT_TRUE(launch->adRules->ShowRewardedVideo([&] { ++first; }));
    EXPECT_FALSE(launch->adRules->ShowRewardedVideo([&] { ++second; }));
    Play();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Repeated energy taps while a video runs cannot spend the allowance twice.
    launch->adRules->ShowRewardedForEnergy();
    // No frame runs between the two presses. One video is paid, so the allowance goes from 10 to 9
    // and not to 8, and the energy to 15 and not to 20.
    launch->adRules->ShowRewardedForEnergy();
    Play();
    EXPECT_EQ(launch->live->AvailableAdsCount(), 9);
    EXPECT_EQ(launch->live->EnergyCount(), 15);
}

TEST_F(Ads, TheRewardArrivesAtTheEndOfTheFrameOfTheFinishedNotice) {
    Start(AdPolicy::AlwaysFinish, 10);
    int paid = 0;
    // The listener sees the count still at 0, while the check after the step finds 1: the payment
    // comes after the notice but within the same frame.
    launch->ads->OnRewardedVideoFinishedEvent.Subscribe([&] { EXPECT_EQ(paid, 0); });
    launch->adRules->ShowRewardedVideo([&] { ++paid; });
    launch->loop.Step();  // the stand-in answers in this frame's call step; the notice waits for its end
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(launch->ads->OnRewardedVideoFinishedEvent.ListenerCount(), 0u) << "events are one-shot";
}

TEST_F(Ads, WrapperLogsEachCallbackAndMapsTheKindsToTheSdkCodes) {
    Start(AdPolicy::AlwaysFinish, 10);
    // Capturing starts after Start, when the first loads are already reported. The "loaded" line
    // expected below must therefore come from the load that follows the closed video.
    LogCapture log;
    launch->ads->isLogging = true;
    launch->adRules->ShowRewardedVideo([] {});
    Play();
    for (const char* line : {"RewardedVideo shown", "RewardedVideo finished", "RewardedVideo closed", "RewardedVideo loaded"})
        EXPECT_TRUE(log.Contains(LogLevel::Information, line)) << line;
    EXPECT_TRUE(launch->ads->IsAdLoaded(adType::RewardedVideo));
    EXPECT_TRUE(launch->ads->IsAdLoaded(adType::Interstitial));
    EXPECT_FALSE(launch->ads->IsAdLoaded(adType::BannerTop));
    // A raw number cast to the enum has to be answered with false too.
    EXPECT_FALSE(launch->ads->IsAdLoaded(static_cast<adType>(9)));
    EXPECT_EQ(launch->ads->appKey, "test-app-key");
}

}  // namespace
