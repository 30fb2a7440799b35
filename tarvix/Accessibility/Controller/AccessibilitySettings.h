#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/StoredSettings.h"

namespace Tarvix::Accessibility::Controller {

// The player's accessibility choices, kept in the device's stored settings so they survive a restart: the
// colour-blind-safe palette (with letters beside the colours where they carry meaning), the text size (100 %,
// 125 % or 150 %) and reduced motion (no turning rays, no sliding or popping in). They change only how the game
// looks, never what happens in it.
class AccessibilitySettings : public engine::core::Component {
public:
    static constexpr const char* PALETTE_KEY = "colorBlindPalette";
    static constexpr const char* TEXT_SIZE_KEY = "textSizePercent";
    static constexpr const char* REDUCED_MOTION_KEY = "reducedMotion";
    static constexpr std::array<int, 3> TEXT_SIZES = {100, 125, 150};
    static constexpr int DEFAULT_TEXT_SIZE = 100;

    // After any choice has been stored.
    engine::core::Event<> OnChanged;
    std::shared_ptr<engine::platform::StoredSettings> storedSettings;

    AccessibilitySettings() = default;
    // A copy shares the store; it reads the choices when it wakes.
    AccessibilitySettings(const AccessibilitySettings& other) : Component(other), storedSettings(other.storedSettings) {}
    AccessibilitySettings& operator=(const AccessibilitySettings&) = delete;

    bool ColorBlindPalette() const { return colorBlindPalette; }
    int TextSizePercent() const { return textSize; }
    float TextScale() const { return static_cast<float>(textSize) / 100.0f; }
    bool ReducedMotion() const { return reducedMotion; }

    void SetColorBlindPalette(bool on);
    // 100, 125 or 150; anything else is refused with a warning.
    void SetTextSizePercent(int percent);
    // 100 %, 125 %, 150 %, then back to 100 %: for a single settings button.
    void NextTextSize();
    void SetReducedMotion(bool on);

protected:
    void Awake() override;

private:
    static bool IsTextSize(std::int32_t value);
    void Store(const char* key, int value);

    bool colorBlindPalette = false;
    int textSize = DEFAULT_TEXT_SIZE;
    bool reducedMotion = false;
};

}  // namespace Tarvix::Accessibility::Controller
