#pragma once

#include <memory>

#include "app/scenes/ui/VideoOverlayBuilder.h"
#include "engine/platform/services/AdSdkStandIn.h"
#include "engine/platform/services/IAdSdk.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

class VideoPlayback;

// The ad SDK of the game in a window. Loading, interstitials and banners answer as the stand-in's do; a loaded
// rewarded video is shown as an overlay over the whole game with a countdown and a close button. Watching to the
// end of the countdown finishes it (shown, finished, closed); closing it early only closes it (shown, closed); a
// video that is not loaded fails to show. Either way the next one loads after it, as the stand-in's do. The
// countdown runs on real time, so it goes on while a card choice has paused the game.
class RewardedVideoOverlay final : public engine::platform::services::IAdSdk {
public:
    // Seconds a rewarded video lasts in the window.
    static constexpr float VIDEO_SECONDS = 5.0f;

    // The overlay on a canvas of its own in the world's main scene, over every other.
    static std::shared_ptr<RewardedVideoOverlay> Create(engine::core::World& world, float seconds = VIDEO_SECONDS);

    RewardedVideoOverlay(engine::core::World& world, VideoOverlayScreen screen, float seconds);

    bool IsPlaying() const;
    const VideoOverlayScreen& screen() const { return screen_; }

    void SetTestMode(bool testMode) override { sdk_.SetTestMode(testMode); }
    void Init(const std::string& appKey, int adType) override { sdk_.Init(appKey, adType); }
    bool CanShowAd(int adType) const override { return IsAdLoaded(adType); }
    // A video on screen is no longer a loaded one.
    bool IsAdLoaded(int adType) const override;
    void ShowAd(int adType, int showStyle) override;
    void HideAd(int showStyle) override { sdk_.HideAd(showStyle); }
    engine::platform::services::AdSdkCallbacks& Callbacks() override { return sdk_.Callbacks(); }

private:
    // The stand-in answers the end of the showing as its policy says: watched to the end, or closed early.
    void End(bool watched, int showStyle);

    engine::platform::services::AdSdkStandIn sdk_;
    VideoOverlayScreen screen_;
    engine::core::Ref<VideoPlayback> playback_;
    float seconds_;
};

}  // namespace Tarvix::App
