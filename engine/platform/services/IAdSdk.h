#pragma once

#include <string>

#include "engine/platform/services/AdSdkCallbacks.h"

namespace engine::platform::services {

// The ad-mediation SDK's contract. Ad types and show styles are the SDK's own codes: types 1 interstitial,
// 2 banner, 4 rewarded video; styles 1 interstitial, 2/4/8/16 banner bottom/top/left/right, 32 rewarded video.
class IAdSdk {
public:
    static constexpr int TYPE_INTERSTITIAL = 1;
    static constexpr int TYPE_BANNER = 2;
    static constexpr int TYPE_REWARDED_VIDEO = 4;

    virtual ~IAdSdk() = default;
    virtual void SetTestMode(bool testMode) = 0;
    // One call per ad type; loading starts afterwards and is reported through the callbacks.
    virtual void Init(const std::string& appKey, int adType) = 0;
    // An ad of the type is loaded and may be shown now.
    virtual bool CanShowAd(int adType) const = 0;
    virtual bool IsAdLoaded(int adType) const = 0;
    virtual void ShowAd(int adType, int showStyle) = 0;
    virtual void HideAd(int showStyle) = 0;
    virtual AdSdkCallbacks& Callbacks() = 0;
};

}  // namespace engine::platform::services
