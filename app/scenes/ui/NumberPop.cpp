/*
 * Compares the text with the last one seen each frame, and on a change restarts a timer that
 * drives the object's scale.
 */
#include "app/scenes/ui/NumberPop.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Tarvix::App {

void NumberPop::Start() {
    if (const auto* text = GetComponent<engine::ui::Text>()) shown_ = text->text();
}

void NumberPop::LateUpdate() {
    const auto* text = GetComponent<engine::ui::Text>();
    if (text == nullptr) return;
    if (text->text() != shown_) {
        shown_ = text->text();
        elapsed_ = 0.0f;
    }
    if (elapsed_ >= seconds) return;
    // Time is added before the scale is worked out, so the last frame has t = 1 and writes exactly
    // 1.
    elapsed_ += world().time().unscaledDeltaTime;
    // Up quickly, then back with a little overshoot below 1 that settles.
    const float t = seconds > 0.0f ? std::fmin(elapsed_ / seconds, 1.0f) : 1.0f;
    const float bump = t < 0.3f ? t / 0.3f : 1.0f - (t - 0.3f) / 0.7f;
    // Smoothed between 1 and `scale`: at 1.3, a bump of 0.5 gives 1.15.
    const float s = 1.0f + (scale - 1.0f) * bump * bump * (3.0f - 2.0f * bump);
    transform().SetLocalScale({s, s, 1.0f});
}

void NumberPop::OnDisable() {
    // Counts as finished, so enabling the object again does not resume a pop.
    elapsed_ = 1e9f;
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace Tarvix::App
