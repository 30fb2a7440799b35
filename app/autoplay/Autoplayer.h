#pragma once

#include <memory>
#include <string>

#include "app/autoplay/AutoplayOptions.h"
#include "app/autoplay/CardChooser.h"
#include "app/autoplay/ScreenPointer.h"
#include "app/scenes/AutoAim.h"
#include "app/scenes/GameWorld.h"
#include "engine/platform/services/Clock.h"
#include "engine/ui/Selectable.h"

namespace Tarvix::App {

// Plays the game as a player would, through its inputs only: it presses what is on screen (through the
// interface's event system, at the middle of the widget, when nothing covers it) and aims at the serpent with
// the touch action (AutoAim). It accepts the terms, sets the game speed once in the settings window, shops for
// upgrades between stages when told, watches the energy video when out of energy (or waits for the refill),
// presses Play, picks cards by its policy (and rerolls a hand without a skill when it watches videos), takes the
// video bonus on the end screen and leaves it. It waits a moment after every press and for every screen to
// settle, and never presses twice in one frame. It first looks at the screen once the game has started: the record
// in, its road built, the loading screen gone.
//
// Waiting for energy costs no real time: it moves the game's wall clock (which the headless program gives it)
// to the moment the refill is due; the game's own minute checker then credits it.
class Autoplayer {
public:
    // After a press, before the next one.
    static constexpr double THINK_SECONDS = 0.3;
    // How long a screen is up before the autoplayer acts on it (its animations have played).
    static constexpr double SETTLE_SECONDS = 1.1;

    Autoplayer(GameWorld& game, const AutoplayOptions& options, std::shared_ptr<engine::platform::services::ManualClock> clock);
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // Looks at the screen and acts, before the next frame.
    void Act();

    // Simulated wall-clock seconds skipped while waiting for energy.
    double WaitedSeconds() const { return waitedSeconds_; }
    int Presses() const { return pointer_.Presses(); }
    const AutoAim& Aim() const { return *aim_; }

private:
    enum class Screen { Loading, Terms, Dialog, Cards, EndScreen, Shop, Settings, Menu, Playing, Other };

    Screen Look() const;
    bool Press(const engine::ui::Selectable* widget);
    void OnTerms();
    void OnCards();
    void OnEndScreen();
    void OnShop();
    void OnSettings();
    void OnMenu();
    // Moves the clock to when enough energy for a stage will have refilled; nothing when it already has.
    void WaitForEnergy();
    bool RewardPending() const;
    const Game::View::EndGameAnimation* ShownEndPanel() const;

    GameWorld& game_;
    AutoplayOptions options_;
    std::shared_ptr<engine::platform::services::ManualClock> clock_;
    ScreenPointer pointer_;
    CardChooser chooser_;
    engine::core::Ref<AutoAim> aim_;
    double now_ = 0.0;
    double lastPress_ = -1000.0;
    Screen screen_ = Screen::Other;
    double screenSince_ = 0.0;
    bool started_ = false;
    bool speedSet_ = false;
    bool shopped_ = false;
    bool rerolledHand_ = false;
    bool adPressed_ = false;
    double waitedSeconds_ = 0.0;
    std::string refillWaitedFor_;
};

}  // namespace Tarvix::App
