// The player aids in the whole game world, driven as a player would: keys through the world's input, the window's
// focus, the settings window's road page and its choices, and the end panel's damage chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/content/PaletteAsset.h"
#include "app/content/StyleAsset.h"
#include "app/scenes/EndPanelReport.h"
#include "app/scenes/FocusPause.h"
#include "app/scenes/ui/NumberPop.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/InputSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/KeyboardNavigation.h"
#include "kestrune/UI/DamageText/DamageText.h"
#include "kestrune/Utilities/ColorVision.h"
#include "tarvix/Accessibility/Model/PaletteCheck.h"
#include "tarvix/Path/Model/RoadCode.h"
#include "tests/app/genre/PlayerAidsCopyCases.h"
#include "tests/app/scenes/CopyTables.h"
#include "tests/support/GameWorldFixture.h"

namespace Tarvix::App::Test {
namespace {

using engine::platform::Key;
using Path::Model::RoadCode;

// Drives the whole game through the world's own systems. The helpers queue input and step the
// world, then the tests read the state the game reached, so a test says nothing about keys that
// were queued but not yet stepped.
class PlayerAids : public testing::Test, public GameWorldFixture {
protected:
    engine::platform::InputSystem& Input() { return game->world.System<engine::platform::InputSystem>(); }
    // Pressed in one frame, released in the next.
    void Tap(Key key) {
        // Press and release need a step each: the game sees the key held for a frame before it
        // goes up. A Tap therefore costs two frames.
        Input().QueueKeyDown(key);
        Step();
        Input().QueueKeyUp(key);
        Step();
    }
    bool Playing() const { return game->flow.gameController->IsPlaying(); }
    bool CardsShown() const { return game->flow.cardScreen.background->activeInHierarchy(); }
    static bool Shown(const Game::View::EndGameAnimation& panel) { return panel.canvasGroup->blocksRaycasts(); }
    // The win and lose panels count as shown by their canvas groups blocking raycasts, not by
    // their objects being active, so either result ends PlayToEnd.
    bool EndShown() const {
        const auto& end = game->flow.endGameScreen;
        return Shown(*end.winPanel) || Shown(*end.losePanel);
    }
    // Plays on, taking the first card of every hand by its key, until the end panel is up.
    bool PlayToEnd() {
        // The limit is 14400 passes, 240 seconds at 60 frames a second. A pass that taps a card
        // takes two steps, so the frames played can exceed that number.
        for (int frame = 0; frame < 60 * 240; ++frame) {
            if (EndShown()) return true;
            // The cards being visible is not enough: without a top screen in the keyboard
            // navigation there is nothing to take the digit, so the loop steps on until one is
            // there.
            if (CardsShown() && game->world.System<engine::ui::KeyboardNavigation>().TopScreen() != nullptr) {
                Tap(Key::Digit1);
                continue;
            }
            Step();
        }
        // Looks once more, since the last pass may have brought the panel up after its own check.
        return EndShown();
    }
    void StartStageByKey() {
        // The ASSERT macros return from the function they stand in without a value, which is why
        // this helper is void.
        ASSERT_TRUE(StartUp());
        Tap(Key::Space);
        ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0f)) << "Space presses Play";
    }
};

TEST_F(PlayerAids, KeysPressTheMainButtonChooseCardsAndTurnTheAim) {
    StartStageByKey();
    // Read before the key goes down, as the check below only asks that the angle differs, not
    // which way it turned.
    const float before = game->combat.playerController->transform().rotation().y;
    Input().QueueKeyDown(Key::Right);
    Seconds(0.5f);
    Input().QueueKeyUp(Key::Right);
    Step();
    EXPECT_GT(game->aids.keyboard->aimTouches(), 0);
    EXPECT_NE(game->combat.playerController->transform().rotation().y, before) << "the arrow turned the player character";

    ASSERT_TRUE(RunUntil([&] { return CardsShown(); }, 120.0f));
    Seconds(0.6f);
    // Index 1 is the second card, the one that key 2 stands for.
    auto* second = game->flow.cardScreen.cardViews[1]->gameObject().GetComponent<engine::ui::Button>();
    int chosen = 0;
    // Declared after the counter its callback refers to, so it is destroyed before it.
    engine::core::Subscriptions watch;
    watch.Add(second->onClick, [&] { ++chosen; });
    Tap(Key::Digit2);
    EXPECT_EQ(chosen, 1) << "2 chooses the second card";
    EXPECT_TRUE(RunUntil([&] { return !CardsShown(); }, 3.0f));
}

TEST_F(PlayerAids, EscapeOpensAndClosesTheSettingsAndTheFocusRingShowsTheMainButton) {
    ASSERT_TRUE(StartUp());
    const auto& window = game->menu.settings.window;
    // The same back event is sent twice: the first must open the window and the second close it,
    // with 0.6 seconds after each for the change to finish.
    Input().QueueBack();
    Seconds(0.6f);
    EXPECT_TRUE(window->activeInHierarchy());
    Input().QueueBack();
    Seconds(0.6f);
    EXPECT_FALSE(window->activeInHierarchy());

    // A key that presses nothing shows the focus on the menu's main button; the pointer hides it again.
    Tap(Key::Up);
    EXPECT_EQ(game->aids.focusRing->around(), game->menu.menu.playButton.get());
    EXPECT_TRUE(game->aids.screens.focusRing->activeInHierarchy());
    // A press and a release near the corner, queued together; the two steps after them give the
    // ring time to react to the pointer.
    Input().QueuePointerDown({1, 1});
    Input().QueuePointerUp({1, 1});
    Step(2);
    EXPECT_EQ(game->aids.focusRing->around(), nullptr);
    EXPECT_FALSE(game->aids.screens.focusRing->activeInHierarchy());
}

TEST_F(PlayerAids, LosingTheFocusHoldsTheStageUnderThePausedOverlayUntilAKey) {
    ASSERT_TRUE(StartUp());
    // In the menu nothing is held.
    Input().QueueFocus(false);
    Step();
    // Losing the focus holds the game only while a stage is played, so the same event that pauses
    // further down must leave the menu alone.
    EXPECT_FALSE(game->aids.focusPause->IsHeld());
    Input().QueueFocus(true);
    Tap(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0f));
    Seconds(1.0f);
    const auto& music = game->content.audio.Uses().gameSoundtrack.group;
    // Volume and time scale are read from the running stage instead of being assumed, so the
    // checks after the hold compare with whatever the game had set.
    const float decibels = music->volumeDecibels();
    const float scale = game->world.time().timeScale;

    Input().QueueFocus(false);
    Step();
    EXPECT_TRUE(game->aids.focusPause->IsHeld());
    EXPECT_EQ(game->world.time().timeScale, 0.0f);
    EXPECT_TRUE(game->aids.screens.pausedOverlay->activeInHierarchy());
    // The duck is an offset in decibels added to the group's present volume. Releasing the hold
    // must bring back the exact earlier value, not just some louder one.
    EXPECT_FLOAT_EQ(music->volumeDecibels(), decibels + FocusPause::MUSIC_DUCK_DECIBELS);
    // Plain auto makes a copy, so the later comparison is with the position at the start of the
    // hold and not with the live one.
    const auto serpentAt = game->serpentScene.serpent->transform().position();
    Seconds(2.0f);
    // An exact comparison is right here: at a time scale of 0 the serpent must not advance at all
    // in these two seconds.
    EXPECT_EQ(game->serpentScene.serpent->transform().position().z, serpentAt.z);

    Input().QueueFocus(true);
    Tap(Key::D);
    EXPECT_FALSE(game->aids.focusPause->IsHeld());
    EXPECT_EQ(game->world.time().timeScale, scale);
    EXPECT_FALSE(game->aids.screens.pausedOverlay->activeInHierarchy());
    EXPECT_FLOAT_EQ(music->volumeDecibels(), decibels);

    // The network lost while away: its notice pauses over the hold and saves the 0 it found. Back from the
    // window, the stage stays stopped under the notice and goes on at its own speed once the network is back.
    Input().QueueFocus(false);
    Step();
    auto* net = game->shell.connection.get();
    // Its own checks would find the network there again at once: it is only the notice's state here.
    net->SetEnabled(false);
    // The hold has already set the time scale to 0, so that 0 is what gets saved here. If the
    // stage ran at 1, ending the hold must change this saved value from 0 to 1 and leave the
    // world's own scale at 0.
    net->lastTimeScale = game->world.time().timeScale;
    net->isConnection = false;
    game->world.SetTimeScale(0.0f);
    Input().QueueFocus(true);
    Tap(Key::D);
    EXPECT_FALSE(game->aids.focusPause->IsHeld());
    EXPECT_EQ(game->world.time().timeScale, 0.0f) << "still no network";
    EXPECT_EQ(net->lastTimeScale, scale) << "what the notice restores";
}

TEST_F(PlayerAids, TheRoadPageCopiesTheCodeRefusesATypoAndPractisesAGoodCode) {
    ASSERT_TRUE(StartUp());
    const auto& settings = game->menu.settings;
    ASSERT_TRUE(Press(game->menu.menu.settingsButton.get()));
    Seconds(0.6f);
    // Tabs are counted from 0, so this is the third one. The practice field is active only once
    // its page is open, which the next check confirms.
    ASSERT_TRUE(Press(settings.tabs[2]->gameObject().GetComponent<engine::ui::Button>())) << "the ROAD tab";
    ASSERT_TRUE(settings.practiceField->isActiveAndEnabled());
    const int seed = game->playerData->GameModel()->Seed();
    EXPECT_EQ(settings.roadCodeLabel->text(), RoadCode::EncodeGrouped(seed));
    EXPECT_TRUE(game->aids.roadPage->Copy());
    EXPECT_EQ(game->world.System<engine::platform::Clipboard>().Text(), RoadCode::EncodeGrouped(seed));

    // One letter off: refused with the reason, nothing started.
    std::string typo = RoadCode::Encode(seed);
    // Takes the alphabet's first letter, or its second where the code already has the first at
    // this place, so the result differs from the real code whatever the seed. The ungrouped code
    // is used so that index 3 is a letter of the code and not a separator.
    typo[3] = typo[3] == RoadCode::ALPHABET[0] ? RoadCode::ALPHABET[1] : RoadCode::ALPHABET[0];
    settings.practiceField->SetValue(typo);
    EXPECT_FALSE(game->aids.roadPage->Practise());
    EXPECT_EQ(settings.practiceMessage->text(), RoadCode::TYPO_MESSAGE);
    EXPECT_FALSE(game->aids.practice->IsPracticing());
    // Read after the refused try and before the good one, so the last check measures the practice
    // alone.
    const int energy = game->playerData->EnergyCount();

    // Pasted with Ctrl+V into the field and submitted with Enter.
    game->world.System<engine::platform::Clipboard>().SetText(RoadCode::EncodeGrouped(seed));
    // Emptied first, otherwise the refused code would still be in the field and the pasted text
    // could not be compared as a whole.
    settings.practiceField->SetValue("");
    // The paste and the Enter below are plain key events; the focus is what directs them to this
    // field.
    game->world.System<engine::ui::KeyboardNavigation>().Focus(settings.practiceField.get());
    // Control is queued before V, so V arrives with it held. Both releases are queued after the
    // step and handled in the first step of the Tap below, ahead of Enter.
    Input().QueueKeyDown(Key::Control);
    Input().QueueKeyDown(Key::V);
    Step();
    Input().QueueKeyUp(Key::V);
    Input().QueueKeyUp(Key::Control);
    EXPECT_EQ(settings.practiceField->value(), RoadCode::EncodeGrouped(seed));
    Tap(Key::Enter);
    EXPECT_TRUE(game->aids.practice->IsPracticing()) << settings.practiceMessage->text();
    EXPECT_EQ(game->aids.practice->PracticeSeed(), seed);
    Seconds(0.6f);
    EXPECT_FALSE(settings.window->activeInHierarchy());
    EXPECT_TRUE(game->aids.screens.practiceBanner->activeInHierarchy());
    EXPECT_EQ(game->playerData->EnergyCount(), energy) << "a practice spends no energy";
}

TEST_F(PlayerAids, TheEndPanelChartsTheReportBestFirstAndReducedMotionHoldsItStill) {
    ASSERT_TRUE(StartUp());
    // Both choices are set before the stage starts, so the counters, the floating numbers and the
    // end panel all run under them.
    game->aids.accessibility->SetReducedMotion(true);
    game->aids.accessibility->SetColorBlindPalette(true);
    const auto pops = game->world.FindObjectsOfType<NumberPop>(true);
    // Without at least one counter the loop below would pass without checking anything.
    ASSERT_FALSE(pops.empty());
    for (const NumberPop* pop : pops) EXPECT_EQ(pop->scale, 1.0f) << "counters change without popping";
    Tap(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0f));
    // Floating numbers of a damage type carry its letter in the safe palette.
    int marked = 0, shown = 0;
    // Declared after the two counters that its callback refers to, so it goes before them when the
    // test ends.
    engine::core::Subscriptions texts;
    texts.Add(game->serpentScene.texts->OnTextShown,
        [&](Kestrune::UI::DamageText::DamageText& text, engine::math::Color) {
            ++shown;
            const std::string& s = text.text->text();
            // A marked text ends in a space and one letter: "128 F" counts, while "128" does not,
            // as the character before its last is a digit. The cast is needed because isalpha is
            // undefined for negative char values.
            if (s.size() >= 2 && s[s.size() - 2] == ' ' && std::isalpha(static_cast<unsigned char>(s.back()))) ++marked;
        });
    ASSERT_TRUE(PlayToEnd());
    Step(2);
    // Keeps the next comparison from holding as 0 equals 0 when no number was shown.
    EXPECT_GT(shown, 0);
    EXPECT_EQ(marked, shown);

    const auto& end = game->flow.endGameScreen;
    // The fight may end either way, so the checks below follow the panel that came up.
    const bool won = Shown(*end.winPanel);
    const DamageChart& chart = won ? end.winChart : end.loseChart;
    // A copy of the meter's lines, reordered here into what the chart should show. Damages of 40,
    // 0 and 90 become 90 and 40: the zero goes, the highest comes first, and the stable sort
    // leaves equal damages in the meter's order.
    std::vector<DamageMeter::Line> lines = game->damageMeter->Lines();
    std::erase_if(lines, [](const DamageMeter::Line& l) { return l.damage <= 0; });
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.damage > b.damage; });
    ASSERT_FALSE(lines.empty());
    // Runs over the chart's rows, not the lines. With two lines left, rows 0 and 1 must be active
    // and the rest hidden; lines beyond the last row are not looked at.
    for (std::size_t i = 0; i < chart.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chart.rows[i].root->activeSelf(), i < lines.size());
        if (i >= lines.size()) continue;
        EXPECT_EQ(chart.rows[i].value->text(), EndPanelReport::ValueText(lines[i]));
        EXPECT_FALSE(chart.rows[i].letter->text().empty()) << "the type's letter beside its colour";
    }
    // This was a real stage, so the chart must not carry the practice mark.
    EXPECT_FALSE(chart.practiceBanner->activeSelf());

    // The rays stand still and the panel's elements are in place at once.
    auto* panel = won ? end.winPanel.get() : end.losePanel.get();
    auto& tweens = game->world.System<engine::tween::TweenManager>();
    // No tween may run on the rays, and the angle read twice a second apart must not change, which
    // also covers a rotation made by other means.
    EXPECT_FALSE(tweens.IsTweening(&panel->godRays->transform()));
    const auto rays = panel->godRays->transform().localRotation();
    Seconds(1.0f);
    EXPECT_EQ(panel->godRays->transform().localRotation().z, rays.z);
}

class PlayerAidsCopy : public testing::TestWithParam<engine::core::test::CopyCase> {};

TEST_P(PlayerAidsCopy, HoldsItsOwnHandles) { engine::core::test::ExpectCopyHoldsItsOwnHandles(GetParam()); }

// Each entry of PlayerAidsCopyCases becomes a test of its own, so a new component needs only a new
// case in that table.
INSTANTIATE_TEST_SUITE_P(EveryPlayerAid, PlayerAidsCopy, testing::ValuesIn(PlayerAidsCopyCases()), CopyCaseName);

TEST(EndPanelReportText, NamesDamageCriticalShareAndKills) {
    DamageMeter::Line line;
    // Critical damage of 80 out of 664 is about 12 percent. The checks look only at the text
    // around that figure, so they do not fix how it is rounded.
    line.damage = 664;
    line.crits = 3;
    line.critDamage = 80;
    line.kills = 4;
    const std::string text = EndPanelReport::ValueText(line);
    // The damage comes first, followed by two spaces.
    EXPECT_EQ(text.substr(0, 5), "664  ");
    EXPECT_NE(text.find("% crit  4 kills"), std::string::npos) << text;
    line.kills = 1;
    EXPECT_NE(EndPanelReport::ValueText(line).find("1 kill"), std::string::npos);
    // Needed beside the check above, since "1 kill" would also be found in "1 kills".
    EXPECT_EQ(EndPanelReport::ValueText(line).find("kills"), std::string::npos);
}

// A chart bar is a damage type's colour on the track's: with either palette and under every simulated colour
// vision it must stand clearly off the track, or a short bar vanishes.
TEST(EndPanelChartColours, EveryDamageTypeStandsOffTheTrackInEveryVision) {
    const StyleAsset style = StyleAsset::LoadDefault();
    const PaletteAsset palettes = PaletteAsset::LoadDefault();
    // Tries each damage type of both palettes under each vision. The track's colour comes from the
    // one style and is the same for both, so a change to it must suit both palettes.
    for (const Accessibility::Model::Palette* palette : {&palettes.Default(), &palettes.ColorBlindSafe()})
        for (const auto& entry : palette->Group(Accessibility::Enum::PaletteGroup::DamageTypes))
            for (auto vision : Kestrune::Utilities::ColorVision::ALL_VISIONS)
                EXPECT_GE(Kestrune::Utilities::ColorVision::Difference(entry.color, style.palette.bar, vision),
                          Accessibility::Model::PaletteCheck::MIN_DIFFERENCE)
                    << entry.letter << " in " << Kestrune::Utilities::ColorVision::Name(vision);
}

}  // namespace
}  // namespace Tarvix::App::Test
