#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/game/HeadlessGame.h"
#include "app/scenes/AutoAim.h"
#include "tests/alloc/AllocationCount.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

std::size_t ObjectsIn(engine::core::World& world) {
    std::size_t n = 0;
    for (engine::core::Scene* scene : world.LoadedScenes()) n += scene->ObjectCount();
    return n;
}

// The whole game headless, as `tarvix --headless` plays it: both scenes, the shell, the services, the null
// audio device and the autoplayer. Once a screen has settled, a frame in which nothing new is built allocates
// nothing on the heap, with every canvas, counter, soundtrack and timer of the game running around it.
class WholeGameSteadyFrames : public testing::Test {
protected:
    WholeGameSteadyFrames() {
        options.headless = true;
        options.dataDir = data.path().string();
        game = std::make_unique<HeadlessGame>(options);
        flow = game->World().flow.gameController.get();
    }

    struct Count {
        std::int64_t allocations = 0;
        int allocatingFrames = 0;
        int buildingFrames = 0;
        std::string where;
    };
    // Steps the world `frames` times while the player only looks (the autoplayer does not act), counting what
    // frames that build no object allocate.
    Count Look(int frames) {
        Count count;
        engine::core::World& world = game->World().world;
        for (int i = 0; i < frames; ++i) {
            const std::size_t before = ObjectsIn(world);
            AllocationCount::Start();
            game->World().loop.Step();
            const std::int64_t allocations = AllocationCount::Stop();
            if (ObjectsIn(world) != before) {
                ++count.buildingFrames;
                continue;
            }
            if (allocations == 0) continue;
            count.allocations += allocations;
            if (++count.allocatingFrames <= 8)
                count.where += " frame " + std::to_string(world.time().frameCount) + ": " + std::to_string(allocations) + ";";
        }
        return count;
    }
    // Lets the screen settle: its animations play and the record's saves under way are answered (an answer
    // from the cloud is an event of its own frame, not a steady one).
    void Settle(int frames) {
        Look(frames);
        ASSERT_TRUE(game->World().FinishPendingSaves());
    }
    void PlayUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 60 * 600 && !done(); ++i) game->Frame();
        ASSERT_TRUE(done());
    }

    engine::platform::test::TempFolder data;
    GameOptions options;
    std::unique_ptr<HeadlessGame> game;
    const Game::Controller::GameController* flow = nullptr;
};

TEST_F(WholeGameSteadyFrames, OfTheMenuTheCardChoiceAndTheEndScreenAllocateNothing) {
    // A whole stage first, so every pool, list and text has met its largest use.
    ASSERT_TRUE(game->Play(1, nullptr));
    // The tail of the stage settles: effects land or fly out of their lifetime (3 s), texts fade.
    Settle(300);
    Count menu = Look(600);
    EXPECT_EQ(menu.allocatingFrames, 0) << "menu frames that allocated:" << menu.where;
    EXPECT_EQ(menu.buildingFrames, 0);

    PlayUntil([&] { return game->World().flow.cardScreen.background->activeInHierarchy(); });
    Settle(60);
    Count cards = Look(300);
    EXPECT_EQ(cards.allocatingFrames, 0) << "frames of the card choice that allocated:" << cards.where;

    PlayUntil([&] { return flow->IsEndScreenShowing(); });
    Settle(300);
    Count end = Look(600);
    EXPECT_EQ(end.allocatingFrames, 0) << "frames of the end screen that allocated:" << end.where;
}

// A stage's frames in the whole game with its skills held (the game flow's own stop): the serpent crawls, its
// bars follow it, the play screen and every other part of the game run; only what the skills set off (effects,
// hits, texts, sounds) is left out, as the serpent's own steady-frame test leaves it out.
TEST_F(WholeGameSteadyFrames, OfAStageWithTheSkillsHeldAllocateNothing) {
    ASSERT_TRUE(game->Play(1, nullptr));
    auto* controller = game->World().flow.gameController.get();
    const auto& cardScreen = *game->World().flow.cardScreen.background;
    PlayUntil([&] { return flow->IsPlaying() && cardScreen.activeInHierarchy(); });
    PlayUntil([&] { return !cardScreen.activeInHierarchy(); });
    controller->StopGame();
    // The autoplayer's aim goes on pressing the screen every half second: a press allocates nothing either.
    ASSERT_NE(game->World().world.FindObjectOfType<AutoAim>(), nullptr);
    // Effects already on the field land and their texts fade.
    Settle(300);
    Count stage = Look(600);
    ASSERT_TRUE(flow->IsPlaying()) << "the serpent must still be on its way";
    EXPECT_FALSE(cardScreen.activeInHierarchy()) << "the stage ran: no level-up paused it for a card choice";
    EXPECT_EQ(stage.allocatingFrames, 0) << "stage frames that allocated:" << stage.where;
    // A segment entering the road builds its body parts and takes its bar; a few do in ten seconds.
    EXPECT_LE(stage.buildingFrames, 10);
}

}  // namespace
}  // namespace Tarvix::App::Test
