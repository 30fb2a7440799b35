#pragma once

#include <functional>

#include "app/scenes/ui/VideoOverlayBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tarvix::App {

// Plays one rewarded video on the overlay: shows it, counts the seconds down on real time (the number, the bar
// and a turning reel), and ends it when the countdown reaches 0 (watched) or the close button is pressed
// (closed early), hiding the overlay before it reports which.
class VideoPlayback : public engine::core::Component {
public:
    using Ended = std::function<void(bool watched)>;

    VideoOverlayScreen screen;

    void Play(float seconds, Ended ended);
    bool IsPlaying() const { return playing_; }
    float remaining() const { return remaining_; }

protected:
    void Update() override;

private:
    void Show();
    void Finish(bool watched);

    bool playing_ = false;
    float seconds_ = 0.0f;
    float remaining_ = 0.0f;
    int shownSecond_ = -1;
    Ended ended_;
    bool listening_ = false;
    engine::core::Subscriptions closeClicks_;
};

}  // namespace Tarvix::App
