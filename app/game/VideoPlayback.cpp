/*
 * Runs a timed overlay and reports how it ended. Play sets the clock, Update takes real time off
 * it and redraws through Show, and both the countdown and the close click end in Finish.
 */
#include "app/game/VideoPlayback.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

namespace Tarvix::App {

void VideoPlayback::Play(float seconds, Ended ended) {
    // The screen is handed over after the component is made, so the close button is heard from the first showing.
    if (!listening_) {
        if (engine::ui::Button* close = screen.closeButton.get()) {
            closeClicks_.Add(close->onClick, [this] {
                if (playing_) Finish(false);
            });
            // Set only once a button was found, so a later Play tries again but never subscribes
            // twice.
            listening_ = true;
        }
    }
    playing_ = true;
    seconds_ = seconds > 0.0f ? seconds : 0.0f;
    remaining_ = seconds_;
    // No countdown second equals -1, so the first Show always writes the number.
    shownSecond_ = -1;
    ended_ = std::move(ended);
    if (engine::core::GameObject* root = screen.overlay.get()) root->SetActive(true);
    Show();
}

void VideoPlayback::Update() {
    if (!playing_) return;
    remaining_ -= world().time().unscaledDeltaTime;
    if (remaining_ <= 0.0f) {
        Finish(true);
        return;
    }
    Show();
}

void VideoPlayback::Show() {
    // Rounded up: 4.2 s left shows 5.
    const int second = static_cast<int>(std::ceil(remaining_));
    if (second != shownSecond_) {
        shownSecond_ = second;
        if (engine::ui::Text* text = screen.countdownText.get()) text->SetText(std::to_string(second));
    }
    const float played = seconds_ > 0.0f ? 1.0f - remaining_ / seconds_ : 1.0f;
    if (engine::ui::Image* bar = screen.progress.get()) bar->SetFillAmount(played);
    // played * seconds_ is the time gone by, so the reel turns 120 degrees a second.
    if (engine::ui::RectTransform* reel = screen.reel.get())
        reel->transform().SetLocalRotation(engine::math::Quaternion::Euler(0.0f, 0.0f, -played * seconds_ * 120.0f));
}

void VideoPlayback::Finish(bool watched) {
    playing_ = false;
    if (engine::core::GameObject* root = screen.overlay.get()) root->SetActive(false);
    // Emptied before the call, so a callback that starts another Play keeps its new ended_.
    Ended ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) ended(watched);
}

}  // namespace Tarvix::App
