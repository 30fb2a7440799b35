#include "app/scenes/FocusPause.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"

namespace Tarvix::App {

void FocusPause::OnEnable() {
    auto& input = world().System<engine::platform::InputSystem>();
    subscriptions_.Add(input.OnFocusChanged, [this](bool focused) {
        if (!focused) FocusLost();
    });
    subscriptions_.Add(input.OnKeyDown, [this](engine::platform::Key) { Release(); });
    subscriptions_.Add(input.OnBack, [this] { Release(); });
    if (auto* button = resumeButton.get()) subscriptions_.Add(button->onClick, [this] { Release(); });
    if (auto* shown = overlay.get()) shown->SetActive(held_);
}

void FocusPause::OnDisable() {
    Release();
    subscriptions_.Clear();
}

void FocusPause::FocusLost() {
    const auto* flow = gameController.get();
    if (held_ || flow == nullptr || !flow->IsPlaying()) return;
    held_ = true;
    heldScale_ = world().time().timeScale;
    world().SetTimeScale(0.0f);
    if (auto* touch = playerInput.get()) {
        inputWasActive_ = touch->inputIsActive();
        touch->DeactivateInput();
    }
    if (music) {
        musicDecibels_ = music->volumeDecibels();
        music->SetVolumeDecibels(musicDecibels_ + MUSIC_DUCK_DECIBELS);
    }
    if (auto* shown = overlay.get()) shown->SetActive(true);
}

void FocusPause::Update() {
    if (!held_) return;
    // Whatever set the time scale while held (a card choice resumed, a speed chosen) is what goes on afterwards.
    const float scale = world().time().timeScale;
    if (scale != 0.0f) {
        heldScale_ = scale;
        world().SetTimeScale(0.0f);
    }
}

void FocusPause::Release() {
    if (!held_) return;
    held_ = false;
    const auto* flow = gameController.get();
    // A card choice that opened while away keeps the game paused until a card is chosen.
    auto* net = connection.get();
    if (net != nullptr && !net->isConnection && net->lastTimeScale == 0.0f) {
        // The notice paused over the hold and saved its 0: the stage goes on at its own speed once the network is back.
        net->lastTimeScale = heldScale_;
        world().SetTimeScale(0.0f);
    } else {
        world().SetTimeScale(flow != nullptr && flow->IsGamePaused() ? 0.0f : heldScale_);
    }
    if (auto* touch = playerInput.get(); touch != nullptr && inputWasActive_) touch->ActivateInput();
    if (music) music->SetVolumeDecibels(musicDecibels_);
    if (auto* shown = overlay.get()) shown->SetActive(false);
}

void FocusPause::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(gameController);
    map.Remap(playerInput);
    map.Remap(overlay);
    map.Remap(resumeButton);
    map.Remap(connection);
}

}  // namespace Tarvix::App
