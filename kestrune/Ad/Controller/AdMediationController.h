#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/services/IAdSdk.h"
#include "kestrune/Ad/Enum/adType.h"

namespace Kestrune::Ad::Controller {

// A thin wrapper around the ad-mediation SDK: initialises it for the configured kinds, turns every SDK callback
// into a log line and a one-shot event (raising it removes its listeners, so a listener is added for each ad it
// waits for), and shows, hides and queries ads by kind. The finished and closed callbacks of the video kinds reach
// their listeners at the end of the frame in which the SDK reported them.
class AdMediationController : public engine::core::Component {
public:
    std::string androidAppKey;
    std::string iosAppKey;
    bool isLogging = false;
    std::string appKey;
    bool isInitialized = false;
    bool testMode = false;
    std::vector<Kestrune::Ad::Enum::adType> adTypes;
    std::shared_ptr<engine::platform::services::IAdSdk> sdk;

    engine::core::Event<> OnInitializationFinishedEvent;
    engine::core::Event<> OnBannerLoadedEvent, OnBannerFailedToLoadEvent, OnBannerShownEvent, OnBannerShowFailedEvent,
        OnBannerClickedEvent, OnBannerExpiredEvent;
    engine::core::Event<> OnInterstitialLoadedEvent, OnInterstitialFailedToLoadEvent, OnInterstitialShowFailedEvent,
        OnInterstitialShownEvent, OnInterstitialClickedEvent, OnInterstitialExpiredEvent, OnInterstitialClosedEvent;
    engine::core::Event<> OnRewardedVideoLoadedEvent, OnRewardedVideoFailedToLoadEvent, OnRewardedVideoShowFailedEvent,
        OnRewardedVideoShownEvent, OnRewardedVideoClosedEvent, OnRewardedVideoExpiredEvent, OnRewardedVideoClickedEvent,
        OnRewardedVideoFinishedEvent;

    void InitializeAndSetCallbacks();
    void ShowAd(Kestrune::Ad::Enum::adType ad);
    void HideAd(Kestrune::Ad::Enum::adType ad);
    bool IsAdLoaded(Kestrune::Ad::Enum::adType ad) const;
    static void InvokeAndRemoveAllListeners(engine::core::Event<>& calledEvent);
    engine::core::Routine InvokeAfterAd(engine::core::Event<>& calledEvent);
    void Log(const std::string& message) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Forward(engine::core::Event<>& sdkCallback, const char* text, engine::core::Event<>& event);
    void Deferred(const char* text, engine::core::Event<>& event);

    engine::core::Subscriptions sdkSubscriptions_;
};

}  // namespace Kestrune::Ad::Controller
