#pragma once

#include <memory>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/PlayerInput.h"
#include "engine/ui/Button.h"
#include "kestrune/InternetConnection/Controller/InternetConnectionController.h"
#include "tarvix/Game/Controller/GameController.h"

namespace Tarvix::App {

// Holds a stage still while the window is away: when it loses the focus or is minimised during a stage, time
// stops under the "PAUSED" overlay, the player character takes no touches and the music drops by
// MUSIC_DUCK_DECIBELS; a click or a key brings everything back. The hold lies over whatever else set the time
// scale: a speed chosen, or a card choice opened, while held is what the stage goes on with, and a card choice
// open when it ends keeps the game paused, and so does a connection lost while held (its notice saved the held
// scale of 0, which would keep the stage stopped once the network is back: it gets the stage's own speed instead).
// Without a window (headless) no focus is ever lost.
class FocusPause : public engine::core::Component {
public:
    static constexpr float MUSIC_DUCK_DECIBELS = -18.0f;
    static inline const std::string PAUSED_TEXT = "PAUSED";
    static inline const std::string RESUME_TEXT = "Click or press a key to go on";

    engine::core::Ref<Game::Controller::GameController> gameController;
    engine::core::Ref<engine::platform::PlayerInput> playerInput;
    engine::core::Ref<engine::core::GameObject> overlay;
    engine::core::Ref<engine::ui::Button> resumeButton;
    engine::core::Ref<Kestrune::InternetConnection::Controller::InternetConnectionController> connection;
    std::shared_ptr<engine::audio::AudioMixerGroup> music;

    FocusPause() = default;
    FocusPause(const FocusPause& other)
        : Component(other), gameController(other.gameController), playerInput(other.playerInput), overlay(other.overlay),
          resumeButton(other.resumeButton), connection(other.connection), music(other.music) {}
    FocusPause& operator=(const FocusPause&) = delete;

    bool IsHeld() const { return held_; }
    // The window went away: holds a stage in play.
    void FocusLost();
    // A click or key: lets go.
    void Release();

    void Update() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool held_ = false;
    // The time scale the stage goes on with once released.
    float heldScale_ = 1.0f;
    bool inputWasActive_ = true;
    float musicDecibels_ = 0.0f;
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::App
