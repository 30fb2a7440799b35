/*
 * Turns held direction keys into touches and the back key into a button press. While a key is held
 * in play, Update moves a stored aim angle on frame by frame, projects a ground point on that
 * bearing through the camera and hands the screen position to the input system. When the keys are
 * released or play stops, `turning_` is cleared, so the next turn starts from the character's own
 * facing. The back key is heard from OnEnable until OnDisable.
 */
#include "app/scenes/KeyboardPlay.h"

#include <cmath>
#include <numbers>

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/KeyboardNavigation.h"

namespace Tarvix::App {

using engine::platform::Key;

void KeyboardPlay::OnEnable() {
    subscriptions_.Add(world().System<engine::platform::InputSystem>().OnBack, [this] { Back(); });
}

// Dropping `turning_` as well keeps a stale angle from being resumed after the component is
// enabled again.
void KeyboardPlay::OnDisable() {
    subscriptions_.Clear();
    turning_ = false;
}

// A settings window that is missing or hidden selects the opening button, a visible one its close
// button; if the navigation cannot reach that button, the key does nothing.
void KeyboardPlay::Back() {
    auto& keys = world().System<engine::ui::KeyboardNavigation>();
    engine::core::GameObject* window = settingsWindow.get();
    engine::ui::Button* target = window != nullptr && window->activeInHierarchy() ? settingsCloseButton.get() : settingsButton.get();
    if (target != nullptr && keys.Reachable(*target)) engine::ui::KeyboardNavigation::Press(*target);
}

void KeyboardPlay::Update() {
    const auto& input = world().System<engine::platform::InputSystem>();
    // Opposite keys held together cancel out (1 - 1 = 0), which ends the turn just as releasing
    // them does.
    const float turn = (input.IsKeyHeld(Key::Right) || input.IsKeyHeld(Key::D) ? 1.0f : 0.0f) -
                       (input.IsKeyHeld(Key::Left) || input.IsKeyHeld(Key::A) ? 1.0f : 0.0f);
    const auto* flow = gameController.get();
    Player::Controller::PlayerController* player = playerController.get();
    engine::render::Camera* view = camera.get();
    if (turn == 0.0f || flow == nullptr || !flow->IsPlaying() || flow->IsGamePaused() || player == nullptr || view == nullptr) {
        turning_ = false;
        return;
    }
    const engine::math::Vector3 from = player->transform().position();
    if (!turning_) {
        // From where the player character faces now.
        const engine::math::Vector3 forward = player->transform().rotation() * engine::math::Vector3{0.0f, 0.0f, 1.0f};
        // With x as the first argument, facing +z gives 0 degrees and +x gives 90, matching the
        // sine and cosine that build the target below.
        aimDegrees_ = std::atan2(forward.x, forward.z) * 180.0f / std::numbers::pi_v<float>;
        turning_ = true;
    }
    // Unscaled time keeps the turn rate independent of the game speed: a 0.02 s frame adds 150 *
    // 0.02 = 3 degrees.
    aimDegrees_ += turn * TURN_DEGREES_PER_SECOND * time().unscaledDeltaTime;
    const float radians = aimDegrees_ * std::numbers::pi_v<float> / 180.0f;
    // The character's height is dropped, so the point lies at y = 0; from x = 0, z = 0 at 90
    // degrees it is (3, 0, 0).
    const engine::math::Vector3 target{from.x + std::sin(radians) * AIM_DISTANCE, 0.0f, from.z + std::cos(radians) * AIM_DISTANCE};
    const engine::math::Vector3 screen = view->WorldToScreenPoint(target);
    world().System<engine::platform::InputSystem>().TouchPlayerInputs({screen.x, screen.y});
    ++aimTouches_;
}

void KeyboardPlay::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(playerController);
    map.Remap(camera);
    map.Remap(gameController);
    map.Remap(settingsWindow);
    map.Remap(settingsButton);
    map.Remap(settingsCloseButton);
}

}  // namespace Tarvix::App
