#include "app/game/RewardedVideoOverlay.h"

#include "app/game/VideoPlayback.h"
#include "engine/core/World.h"

namespace Tarvix::App {

using engine::platform::services::AdPolicy;

std::shared_ptr<RewardedVideoOverlay> RewardedVideoOverlay::Create(engine::core::World& world, float seconds) {
    return std::make_shared<RewardedVideoOverlay>(world, VideoOverlayBuilder::Build(world.MainScene()), seconds);
}

RewardedVideoOverlay::RewardedVideoOverlay(engine::core::World& world, VideoOverlayScreen screen, float seconds)
    : sdk_(world, AdPolicy::AlwaysFinish), screen_(std::move(screen)), seconds_(seconds) {
    engine::core::GameObject* root = screen_.root.get();
    if (root == nullptr) return;
    auto& playback = root->AddComponent<VideoPlayback>();
    playback.screen = screen_;
    playback_ = engine::core::Ref(&playback);
}

bool RewardedVideoOverlay::IsPlaying() const {
    const VideoPlayback* playback = playback_.get();
    return playback != nullptr && playback->IsPlaying();
}

bool RewardedVideoOverlay::IsAdLoaded(int adType) const {
    if (adType == TYPE_REWARDED_VIDEO && IsPlaying()) return false;
    return sdk_.IsAdLoaded(adType);
}

void RewardedVideoOverlay::ShowAd(int adType, int showStyle) {
    VideoPlayback* playback = playback_.get();
    if (adType != TYPE_REWARDED_VIDEO || playback == nullptr || !IsAdLoaded(adType)) {
        sdk_.ShowAd(adType, showStyle);
        return;
    }
    playback->Play(seconds_, [this, showStyle](bool watched) { End(watched, showStyle); });
}

void RewardedVideoOverlay::End(bool watched, int showStyle) {
    // The policy must be set before ShowAd, which answers by it; it then stays until the next
    // video ends.
    sdk_.SetPolicy(watched ? AdPolicy::AlwaysFinish : AdPolicy::CloseEarly);
    sdk_.ShowAd(TYPE_REWARDED_VIDEO, showStyle);
}

}  // namespace Tarvix::App
