/*
 * Tests the main UI flow on a complete scene: when Play is allowed, what it costs, how the
 * settings window draws a new road, and which music plays. The play tests build their own fixture
 * because energy, seed and the save controller are options that must be chosen before the scene
 * exists. Frames are stepped where the button or the music needs time to follow.
 */
#include <gtest/gtest.h>

#include "tests/support/FlowStageTest.h"

namespace Tarvix::UI::Controller::Test {
namespace {

using App::Test::FlowSceneFixture;

TEST(UIManagerPlayTest, PlayIsRefusedAtFourEnergyAndAllowedAtFiveLeavingNone) {
    struct Case {
        int energy;
        bool starts;
        int left;
    };
    // A start costs 5 energy: 4 is refused and stays 4, 5 leaves 0, and 25 leaves 20.
    for (const Case c : {Case{4, false, 4}, Case{5, true, 0}, Case{25, true, 20}}) {
        FlowSceneFixture::Options options;
        options.energy = c.energy;
        FlowSceneFixture f(options);
        ASSERT_TRUE(f.LoadToMenu());
        f.PressPlay();
        EXPECT_EQ(f.flow->IsPlaying(), c.starts) << c.energy;
        EXPECT_EQ(f.live->EnergyCount(), c.left) << c.energy;
        EXPECT_EQ(f.ui->IsMainMenuShown(), !c.starts) << c.energy;
    }
}

TEST(UIManagerPlayTest, PlayWaitsForTheRecordAndItsRoad) {
    FlowSceneFixture::Options options;
    options.withSaveController = false;
    FlowSceneFixture f(options);
    // The energy would pay for a start, so the refusal below comes from the record that has not
    // been loaded.
    f.live->SetEnergyCount(25);
    f.Step(60);
    EXPECT_FALSE(f.menu.playButton->interactable());
    // A click that reaches it all the same spends nothing and starts nothing.
    f.PressPlay();
    EXPECT_FALSE(f.flow->IsPlaying());
    EXPECT_EQ(f.live->EnergyCount(), 25);
    EXPECT_TRUE(f.Destroyable().empty());

    f.AddSaveController();
    ASSERT_TRUE(f.LoadToMenu());
    EXPECT_TRUE(f.menu.playButton->interactable());
    f.PressPlay();
    EXPECT_TRUE(f.flow->IsPlaying());
    EXPECT_FALSE(f.menu.playButton->interactable());
}

TEST(UIManagerPlayTest, PlayStaysOffOnARecordWithoutARoad) {
    FlowSceneFixture::Options options;
    // A seed of 0 marks a record without a road. Drawing a new seed further down gives it one, and
    // the button turns on a frame later.
    options.recordSeed = 0;
    FlowSceneFixture f(options);
    ASSERT_TRUE(f.Load());
    f.Step(60);
    EXPECT_FALSE(f.menu.playButton->interactable());
    f.PressPlay();
    EXPECT_FALSE(f.flow->IsPlaying());
    EXPECT_EQ(f.live->EnergyCount(), 25);
    f.flow->RerollSeed();
    f.Step();
    EXPECT_TRUE(f.menu.playButton->interactable());
}

TEST(UIManagerRerollTest, TheSettingsWindowsRerollDrawsANewRoad) {
    FlowSceneFixture f;
    ASSERT_TRUE(f.LoadToMenu());
    const int seed = f.Seed();
    int roads = 0;
    // Counts road changes, so a reroll that built the road twice would fail the test.
    f.game.pathGenerator->OnPathChanged.Subscribe([&] { ++roads; });
    f.settingsWindow.window->SetActive(true);
    f.settingsWindow.rerollButton->onClick.Invoke();
    EXPECT_NE(f.Seed(), seed);
    EXPECT_EQ(roads, 1);
    EXPECT_TRUE(f.settingsWindow.rerollButton->interactable());
}

class UIManagerSoundTest : public App::Test::FlowStageTest {
protected:
    // Null when no source has been used yet, so the comparisons fail plainly instead of reading
    // through a null pointer.
    std::shared_ptr<const engine::audio::AudioClip> Playing() const {
        return f.ui->LastAudioSource() ? f.ui->LastAudioSource()->clip() : nullptr;
    }
};

TEST_F(UIManagerSoundTest, TheMenuAndTheStageEachHaveTheirSoundtrackAndTheOldOneFadesOut) {
    f.Step();
    ASSERT_NE(f.ui->LastAudioSource(), nullptr);
    EXPECT_EQ(Playing(), f.menuMusic);
    EXPECT_TRUE(f.ui->LastAudioSource()->loop());
    EXPECT_TRUE(f.ui->PlayConfig().HasFadeIn);
    EXPECT_EQ(f.ui->PlayConfig().Mixer, f.music);
    // Kept before Play, because LastAudioSource points to the new voice once the soundtrack
    // changes.
    auto menuVoice = f.ui->LastAudioSource();
    Play();
    EXPECT_EQ(Playing(), f.gameMusic);
    f.RunSeconds(1.5f);
    EXPECT_FALSE(f.audio->IsInUse(menuVoice)) << "faded out and back in its pool";
    auto gameVoice = f.ui->LastAudioSource();
    f.KillAll();
    f.Step();
    f.SkipWin();
    EXPECT_EQ(Playing(), f.menuMusic);
    f.RunSeconds(1.5f);
    EXPECT_FALSE(f.audio->IsInUse(gameVoice));
}

}  // namespace
}  // namespace Tarvix::UI::Controller::Test
