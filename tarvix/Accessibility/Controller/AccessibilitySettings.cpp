/*
 * Holds the display choices for palette, text size and motion, loads them in Awake and writes each
 * accepted change straight back. The setters update their field first and then call Store, which
 * saves and raises OnChanged, so listeners read the new value. Loading raises no event.
 */
#include "tarvix/Accessibility/Controller/AccessibilitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tarvix::Accessibility::Controller {

bool AccessibilitySettings::IsTextSize(std::int32_t value) {
    return std::find(TEXT_SIZES.begin(), TEXT_SIZES.end(), value) != TEXT_SIZES.end();
}

void AccessibilitySettings::Awake() {
    // Without a store the fields keep their initial values.
    if (!storedSettings) return;
    // Anything but 1 is off: a foreign value never switches a look on.
    colorBlindPalette = storedSettings->GetInt(PALETTE_KEY, 0) == 1;
    reducedMotion = storedSettings->GetInt(REDUCED_MOTION_KEY, 0) == 1;
    const std::int32_t size = storedSettings->GetInt(TEXT_SIZE_KEY, DEFAULT_TEXT_SIZE);
    if (IsTextSize(size)) {
        textSize = size;
    } else {
        engine::core::Log::Warning("Stored text size {} % is not 100, 125 or 150; showing texts at {} %.", size, DEFAULT_TEXT_SIZE);
        textSize = DEFAULT_TEXT_SIZE;
    }
}

void AccessibilitySettings::Store(const char* key, int value) {
    if (storedSettings) {
        storedSettings->SetInt(key, value);
        storedSettings->Save();
    }
    // Raised with or without a store, so changes still take effect for the running session.
    OnChanged.Invoke();
}

void AccessibilitySettings::SetColorBlindPalette(bool on) {
    colorBlindPalette = on;
    Store(PALETTE_KEY, on ? 1 : 0);
}

void AccessibilitySettings::SetTextSizePercent(int percent) {
    if (!IsTextSize(percent)) {
        engine::core::Log::Warning("Text size {} % is not 100, 125 or 150; keeping {} %.", percent, textSize);
        // A refused size is neither saved nor announced.
        return;
    }
    textSize = percent;
    Store(TEXT_SIZE_KEY, percent);
}

void AccessibilitySettings::NextTextSize() {
    auto it = std::find(TEXT_SIZES.begin(), TEXT_SIZES.end(), textSize);
    // The last size, or one not in the list, wraps round to the first.
    SetTextSizePercent(it == TEXT_SIZES.end() || it + 1 == TEXT_SIZES.end() ? TEXT_SIZES.front() : *(it + 1));
}

void AccessibilitySettings::SetReducedMotion(bool on) {
    reducedMotion = on;
    Store(REDUCED_MOTION_KEY, on ? 1 : 0);
}

}  // namespace Tarvix::Accessibility::Controller
