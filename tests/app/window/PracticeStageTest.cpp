#include <gtest/gtest.h>

#include "app/game/PracticeRound.h"
#include "app/game/PracticeStrikes.h"
#include "app/scenes/SerpentWorld.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/PlayerInput.h"
#include "engine/render/Camera.h"

namespace Tarvix::App::Test {
namespace {

using engine::math::Vector2;
using engine::math::Vector3;

// The window's practice stage without the window: the same objects on a headless world.
class PracticeStageTest : public testing::Test {
protected:
    SerpentWorld stage{1};
    engine::core::GameObject& practice = stage.world.CreateGameObject("Practice");
    PracticeStrikes* strikes = nullptr;
    PracticeRound* round = nullptr;

    void SetUp() override {
        practice.SetActive(false);
        practice.AddComponent<engine::platform::PlayerInput>();
        strikes = &practice.AddComponent<PracticeStrikes>();
        strikes->serpent = stage.scene.serpent;
        strikes->interval = 1000.0f;  // only taps, unless a test asks
        round = &practice.AddComponent<PracticeRound>();
        round->stage = &stage;
        round->stageNumber = 5;
        practice.SetActive(true);
        round->Begin();
    }

    int TotalHealth() const {
        int total = 0;
        for (const auto& segment : stage.serpent().model()->SerpentSegments)
            if (segment->HealthController()) total += segment->HealthController()->Health();
        return total;
    }
    Vector2 ScreenOf(Vector3 p) const {
        Vector3 s = stage.game.camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    engine::core::GameObject* BodyPartWithHealth() const {
        for (const auto& segment : stage.serpent().model()->SerpentSegments)
            if (segment->HealthController())
                for (engine::core::GameObject* part : segment->BodyParts())
                    if (part->activeInHierarchy()) return part;
        return nullptr;
    }
};

TEST_F(PracticeStageTest, ATapOnABodyPartHitsItsSegmentAndATapBesideTheSerpentNothing) {
    stage.loop.RunFrames(360);
    engine::core::GameObject* part = BodyPartWithHealth();
    ASSERT_NE(part, nullptr);
    int before = TotalHealth();
    auto& input = stage.world.System<engine::platform::InputSystem>();
    input.QueuePointerDown(ScreenOf({-4.0f, 0.0f, 7.5f}));  // a corner of the field
    input.QueuePointerUp(ScreenOf({-4.0f, 0.0f, 7.5f}));
    stage.loop.Step();
    EXPECT_EQ(TotalHealth(), before);
    Vector2 at = ScreenOf(part->transform().position());
    input.QueuePointerDown(at);
    input.QueuePointerUp(at);
    stage.loop.Step();
    EXPECT_LT(TotalHealth(), before);
}

TEST_F(PracticeStageTest, TheStandInHitsLandOnSegmentsOnTheRoadAtTheirPace) {
    EXPECT_FALSE(strikes->StrikeRandom()) << "nothing with health on the road yet";
    strikes->interval = 0.5f;
    stage.loop.RunFrames(300);
    ASSERT_NE(BodyPartWithHealth(), nullptr);
    int before = TotalHealth();
    stage.loop.RunFrames(60);
    EXPECT_LT(TotalHealth(), before) << "two hits a second";
}

TEST_F(PracticeStageTest, AnEndedRoundStartsAgainOnTheNextRoadAfterAPause) {
    const int firstSeed = stage.seed;
    EXPECT_EQ(round->roundsPlayed(), 1);
    stage.serpent().OnReachEnd.Invoke(0);
    stage.loop.RunSeconds(round->restartDelay - 0.1f);
    EXPECT_EQ(round->roundsPlayed(), 1);
    EXPECT_EQ(stage.seed, firstSeed);
    stage.loop.RunSeconds(0.3f);
    EXPECT_EQ(round->roundsPlayed(), 2);
    EXPECT_GT(stage.seed, firstSeed);
    EXPECT_TRUE(stage.game.pathGenerator->IsPathValid(stage.seed));
    EXPECT_TRUE(stage.serpent().model()->IsSerpentInitialized());
}

}  // namespace
}  // namespace Tarvix::App::Test
