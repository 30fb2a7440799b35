/*
 * Stands between the ad SDK and the game: SDK callbacks are passed on to the controller's own
 * events, and requests to show or hide an ad are translated into SDK codes.
 * InitializeAndSetCallbacks needs sdk to be set, and subscribes before it calls Init so that
 * callbacks raised during Init are heard. The events are one-shot: raising one removes its
 * listeners, so a caller subscribes again for each ad. A closed interstitial and a finished
 * rewarded video are raised later, from a coroutine at the end of the frame.
 */
#include "kestrune/Ad/Controller/AdMediationController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Wait.h"
#include "kestrune/LoadingScreen/Controller/LoadingProgressController.h"

namespace Kestrune::Ad::Controller {

using engine::core::Event;
using engine::core::Ref;
using Kestrune::Ad::Enum::AdCodes;
using Kestrune::Ad::Enum::adType;

void AdMediationController::Log(const std::string& message) const {
    if (isLogging) engine::core::Log::Info("{}", message);
}

void AdMediationController::Start() {
    using Kestrune::LoadingScreen::Controller::LoadingProgressController;
    if (LoadingProgressController* loading = LoadingProgressController::Instance(*this)) loading->AddTask(OnInterstitialLoadedEvent);
}

// The handlers hold references to this controller's events, so the subscriptions are dropped with
// it.
void AdMediationController::OnDestroy() { sdkSubscriptions_.Clear(); }

// Listeners are removed after the call, so one added from inside a listener goes with the rest.
void AdMediationController::InvokeAndRemoveAllListeners(Event<>& calledEvent) {
    calledEvent.Invoke();
    calledEvent.RemoveAllListeners();
}

// The reference is held across the wait, so the event must outlive the coroutine; the callers pass
// members of this controller.
engine::core::Routine AdMediationController::InvokeAfterAd(Event<>& calledEvent) {
    co_await engine::core::Wait::EndOfFrame();
    InvokeAndRemoveAllListeners(calledEvent);
}

void AdMediationController::Forward(Event<>& sdkCallback, const char* text, Event<>& event) {
    // event must be a member of this controller: the handler touches it only after get() has shown
    // that the controller still exists.
    Ref<AdMediationController> self(this);
    sdkSubscriptions_.Add(sdkCallback, [self, text, &event] {
        if (auto* c = self.get()) {
            c->Log(text);
            InvokeAndRemoveAllListeners(event);
        }
    });
}

void AdMediationController::Deferred(const char* text, Event<>& event) {
    // While the object is inactive no coroutine starts, so the event is not raised and its
    // listeners stay in place. The text is logged either way.
    if (gameObject().activeInHierarchy()) StartCoroutine(InvokeAfterAd(event));
    Log(text);
}

void AdMediationController::InitializeAndSetCallbacks() {
    // A second pass would add the handlers again, and callbacks would then be forwarded twice.
    if (isInitialized) return;
    if (!sdk) {
        engine::core::Log::Error("AdMediationController on {} has no ad SDK; no ads are shown.", gameObject().name());
        // isInitialized is still false here, so the call can be repeated once an SDK has been set.
        return;
    }
    appKey = androidAppKey;
    sdk->SetTestMode(testMode);
    auto& c = sdk->Callbacks();
    Forward(c.bannerFailedToLoad, "Banner failed to load", OnBannerFailedToLoadEvent);
    Forward(c.bannerLoaded, "Banner loaded", OnBannerLoadedEvent);
    Forward(c.bannerShowFailed, "Banner show failed", OnBannerShowFailedEvent);
    Forward(c.bannerShown, "Banner shown", OnBannerShownEvent);
    Forward(c.bannerExpired, "Banner expired", OnBannerExpiredEvent);
    Forward(c.bannerClicked, "Banner clicked", OnBannerClickedEvent);
    Forward(c.interstitialFailedToLoad, "Interstitial failed to load", OnInterstitialFailedToLoadEvent);
    Forward(c.interstitialLoaded, "Interstitial loaded", OnInterstitialLoadedEvent);
    Forward(c.interstitialShowFailed, "Interstitial show failed", OnInterstitialShowFailedEvent);
    Forward(c.interstitialShown, "Interstitial shown", OnInterstitialShownEvent);
    Forward(c.interstitialExpired, "Interstitial expired", OnInterstitialExpiredEvent);
    Forward(c.interstitialClicked, "Interstitial clicked", OnInterstitialClickedEvent);
    Ref<AdMediationController> self(this);
    sdkSubscriptions_.Add(c.interstitialClosed, [self] {
        if (auto* m = self.get()) m->Deferred("Interstitial closed", m->OnInterstitialClosedEvent);
    });
    Forward(c.rewardedVideoFailedToLoad, "RewardedVideo failed to load", OnRewardedVideoFailedToLoadEvent);
    Forward(c.rewardedVideoLoaded, "RewardedVideo loaded", OnRewardedVideoLoadedEvent);
    Forward(c.rewardedVideoShowFailed, "RewardedVideo show failed", OnRewardedVideoShowFailedEvent);
    Forward(c.rewardedVideoShown, "RewardedVideo shown", OnRewardedVideoShownEvent);
    Forward(c.rewardedVideoClosed, "RewardedVideo closed", OnRewardedVideoClosedEvent);
    Forward(c.rewardedVideoExpired, "RewardedVideo expired", OnRewardedVideoExpiredEvent);
    Forward(c.rewardedVideoClicked, "RewardedVideo clicked", OnRewardedVideoClickedEvent);
    // The callback's int is dropped: listeners learn that the video finished, not the number that
    // came with it.
    sdkSubscriptions_.Add(c.rewardedVideoFinished, [self](int) {
        if (auto* m = self.get()) m->Deferred("RewardedVideo finished", m->OnRewardedVideoFinishedEvent);
    });

    auto has = [this](std::initializer_list<adType> kinds) {
        return std::any_of(kinds.begin(), kinds.end(),
                           [this](adType k) { return std::find(adTypes.begin(), adTypes.end(), k) != adTypes.end(); });
    };
    // The four banner places share one SDK type, so BannerTop and BannerLeft together still lead
    // to a single Init for banners.
    if (has({adType::BannerBottom, adType::BannerTop, adType::BannerLeft, adType::BannerRight}))
        sdk->Init(appKey, engine::platform::services::IAdSdk::TYPE_BANNER);
    if (has({adType::Interstitial})) sdk->Init(appKey, engine::platform::services::IAdSdk::TYPE_INTERSTITIAL);
    if (has({adType::RewardedVideo})) sdk->Init(appKey, engine::platform::services::IAdSdk::TYPE_REWARDED_VIDEO);
    // Set before the listeners run, so one that calls this method again returns at the guard.
    isInitialized = true;
    Log("Ad mediation initialisation finished");
    InvokeAndRemoveAllListeners(OnInitializationFinishedEvent);
}

void AdMediationController::ShowAd(adType ad) {
    AdCodes codes{};
    if (!sdk || !Kestrune::Ad::Enum::CodesOf(ad, codes)) return;
    if (sdk->CanShowAd(codes.type)) sdk->ShowAd(codes.type, codes.style);
}

void AdMediationController::HideAd(adType ad) {
    AdCodes codes{};
    if (!sdk || !Kestrune::Ad::Enum::CodesOf(ad, codes)) return;
    if (IsAdLoaded(ad)) sdk->HideAd(codes.style);
}

bool AdMediationController::IsAdLoaded(adType ad) const {
    AdCodes codes{};
    if (!sdk || !Kestrune::Ad::Enum::CodesOf(ad, codes)) return false;
    // Only the type is asked about, so kinds that share a type get the same answer whatever their
    // style.
    return sdk->IsAdLoaded(codes.type);
}

}  // namespace Kestrune::Ad::Controller
