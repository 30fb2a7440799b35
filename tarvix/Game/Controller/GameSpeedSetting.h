#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/StoredSettings.h"

namespace Tarvix::Game::Controller {

// How fast a stage plays: 1x, 2x or 3x, kept in the device's stored settings so the choice survives a
// restart. The game flow applies it to the time scale while a stage runs; pauses still stop time and the
// menu always runs at 1x.
class GameSpeedSetting : public engine::core::Component {
public:
    static constexpr const char* GAME_SPEED_KEY = "gameSpeed";
    static constexpr int MIN_SPEED = 1;
    static constexpr int MAX_SPEED = 3;
    static constexpr int DEFAULT_SPEED = 1;

    // The new speed (1 to 3), after it has been stored.
    engine::core::Event<int> OnGameSpeedChanged;
    std::shared_ptr<engine::platform::StoredSettings> storedSettings;

    GameSpeedSetting() = default;
    // A copy shares the store; it reads the speed when it wakes.
    GameSpeedSetting(const GameSpeedSetting& other) : Component(other), storedSettings(other.storedSettings) {}

    int Speed() const { return speed; }
    float TimeScale() const { return static_cast<float>(speed); }
    // Stores and announces a speed of 1 to 3; anything else is refused with a warning.
    void SetSpeed(int newSpeed);
    // 1x, 2x, 3x, then back to 1x: for a single settings button.
    void NextSpeed();

protected:
    void Awake() override;

private:
    static bool IsValid(std::int32_t value) { return value >= MIN_SPEED && value <= MAX_SPEED; }

    int speed = DEFAULT_SPEED;
};

}  // namespace Tarvix::Game::Controller
