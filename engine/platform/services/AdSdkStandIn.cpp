/*
 * Answers ad requests by queuing steps on the world, and those steps raise the callbacks that the
 * policy calls for. Load puts a type into loaded_, and ShowAd takes an interstitial or rewarded
 * video out of it; the step that answers for such a loaded ad ends with another Load. The load and
 * rewarded-video steps read the policy when they run, so a change made after the request still
 * decides the answer.
 */
#include "engine/platform/services/AdSdkStandIn.h"

namespace engine::platform::services {

AdSdkStandIn::AdSdkStandIn(engine::core::World& world, AdPolicy policy)
    : world_(world), policy_(policy), self_(std::make_shared<AdSdkStandIn*>(this)) {}

void AdSdkStandIn::Later(std::function<void(AdSdkStandIn&)> step) {
    std::weak_ptr<AdSdkStandIn*> weak = self_;
    world_.Post([weak, step = std::move(step)] {
        if (auto self = weak.lock()) step(**self);
    });
}

void AdSdkStandIn::Init(const std::string&, int adType) { Load(adType); }

void AdSdkStandIn::Load(int adType) {
    Later([adType](AdSdkStandIn& sdk) {
        AdSdkCallbacks& c = sdk.callbacks_;
        if (sdk.policy_ == AdPolicy::NeverLoad) {
            if (adType == TYPE_BANNER) c.bannerFailedToLoad.Invoke();
            if (adType == TYPE_INTERSTITIAL) c.interstitialFailedToLoad.Invoke();
            if (adType == TYPE_REWARDED_VIDEO) c.rewardedVideoFailedToLoad.Invoke();
            return;
        }
        // Marked before the callback is raised, so a handler that calls IsAdLoaded or ShowAd at
        // once finds the ad.
        sdk.loaded_.insert(adType);
        if (adType == TYPE_BANNER) c.bannerLoaded.Invoke();
        if (adType == TYPE_INTERSTITIAL) c.interstitialLoaded.Invoke();
        if (adType == TYPE_REWARDED_VIDEO) c.rewardedVideoLoaded.Invoke();
    });
}

void AdSdkStandIn::ShowAd(int adType, int) {
    ++showCalls_;
    // A banner is shown whether or not it was loaded, and showing it leaves loaded_ as it was.
    if (adType == TYPE_BANNER) {
        Later([](AdSdkStandIn& sdk) { sdk.callbacks_.bannerShown.Invoke(); });
        return;
    }
    if (loaded_.count(adType) == 0) {
        Later([adType](AdSdkStandIn& sdk) {
            if (adType == TYPE_INTERSTITIAL) sdk.callbacks_.interstitialShowFailed.Invoke();
            if (adType == TYPE_REWARDED_VIDEO) sdk.callbacks_.rewardedVideoShowFailed.Invoke();
        });
        return;
    }
    // Taken out now rather than in the step: a second ShowAd before the step runs finds nothing
    // loaded and gets a show failure.
    loaded_.erase(adType);
    if (adType == TYPE_INTERSTITIAL) {
        Later([](AdSdkStandIn& sdk) {
            sdk.callbacks_.interstitialShown.Invoke();
            sdk.callbacks_.interstitialClosed.Invoke();
            sdk.Load(TYPE_INTERSTITIAL);
        });
        return;
    }
    if (adType != TYPE_REWARDED_VIDEO) return;
    Later([](AdSdkStandIn& sdk) {
        AdSdkCallbacks& c = sdk.callbacks_;
        switch (sdk.policy_) {
            case AdPolicy::FailToShow: c.rewardedVideoShowFailed.Invoke(); break;
            case AdPolicy::CloseEarly:
                c.rewardedVideoShown.Invoke();
                c.rewardedVideoClosed.Invoke();
                break;
            // NeverLoad gets here only when the policy was changed after the ad had loaded; that
            // ad still plays to its end.
            case AdPolicy::AlwaysFinish:
            case AdPolicy::NeverLoad:
                c.rewardedVideoShown.Invoke();
                c.rewardedVideoFinished.Invoke(1);
                c.rewardedVideoClosed.Invoke();
                break;
        }
        sdk.Load(TYPE_REWARDED_VIDEO);
    });
}

}  // namespace engine::platform::services
