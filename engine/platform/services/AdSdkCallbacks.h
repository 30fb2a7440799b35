#pragma once

#include "engine/core/Event.h"

namespace engine::platform::services {

// The callbacks of the ad-mediation SDK, raised on the main thread.
struct AdSdkCallbacks {
    engine::core::Event<> bannerFailedToLoad, bannerLoaded, bannerShowFailed, bannerShown, bannerExpired, bannerClicked;
    engine::core::Event<> interstitialFailedToLoad, interstitialLoaded, interstitialShowFailed, interstitialShown,
        interstitialExpired, interstitialClicked, interstitialClosed;
    engine::core::Event<> rewardedVideoFailedToLoad, rewardedVideoLoaded, rewardedVideoShowFailed, rewardedVideoShown,
        rewardedVideoClosed, rewardedVideoExpired, rewardedVideoClicked;
    // Carries the reward amount, which the game does not use.
    engine::core::Event<int> rewardedVideoFinished;
};

}  // namespace engine::platform::services
