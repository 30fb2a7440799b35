/*
 * Holds the chosen game speed, restored from the stored settings at Awake and written back on each
 * accepted change.
 */
#include "tarvix/Game/Controller/GameSpeedSetting.h"

#include "engine/core/Log.h"

namespace Tarvix::Game::Controller {

void GameSpeedSetting::Awake() {
    if (!storedSettings) return;
    // With nothing stored the default comes back and passes the check.
    std::int32_t stored = storedSettings->GetInt(GAME_SPEED_KEY, DEFAULT_SPEED);
    if (IsValid(stored)) {
        speed = stored;
        return;
    }
    // A hand-edited or foreign value must not make the game run backwards or at 50x.
    engine::core::Log::Warning("Stored game speed {} is not 1, 2 or 3; playing at {}x.", stored, DEFAULT_SPEED);
    speed = DEFAULT_SPEED;
}

void GameSpeedSetting::SetSpeed(int newSpeed) {
    if (!IsValid(newSpeed)) {
        engine::core::Log::Warning("Game speed {} is not 1, 2 or 3; keeping {}x.", newSpeed, speed);
        return;
    }
    speed = newSpeed;
    if (storedSettings) {
        storedSettings->SetInt(GAME_SPEED_KEY, speed);
        storedSettings->Save();
    }
    // Raised last, so a listener that asks for the time scale gets the new speed.
    OnGameSpeedChanged.Invoke(speed);
}

// Cycles 1, 2, 3 and back to 1.
void GameSpeedSetting::NextSpeed() { SetSpeed(speed >= MAX_SPEED ? MIN_SPEED : speed + 1); }

}  // namespace Tarvix::Game::Controller
