#pragma once

#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/services/AdPolicy.h"
#include "engine/platform/services/IAdSdk.h"

namespace engine::platform::services {

// The ad SDK of this build: no network, no real ads. Every answer comes as the SDK's would, through the
// callbacks in a later call step of the world's main thread, and follows the policy. A shown rewarded video or
// interstitial is loaded again after it closes.
class AdSdkStandIn final : public IAdSdk {
public:
    AdSdkStandIn(engine::core::World& world, AdPolicy policy);

    void SetPolicy(AdPolicy policy) { policy_ = policy; }
    AdPolicy policy() const { return policy_; }
    bool testMode() const { return testMode_; }
    int showCalls() const { return showCalls_; }

    void SetTestMode(bool testMode) override { testMode_ = testMode; }
    void Init(const std::string& appKey, int adType) override;
    bool CanShowAd(int adType) const override { return loaded_.count(adType) != 0; }
    bool IsAdLoaded(int adType) const override { return loaded_.count(adType) != 0; }
    void ShowAd(int adType, int showStyle) override;
    void HideAd(int) override {}
    AdSdkCallbacks& Callbacks() override { return callbacks_; }

private:
    void Load(int adType);
    void Later(std::function<void(AdSdkStandIn&)> step);

    engine::core::World& world_;
    AdPolicy policy_;
    bool testMode_ = false;
    int showCalls_ = 0;
    std::set<int> loaded_;
    AdSdkCallbacks callbacks_;
    // Posted steps hold this weakly: a step left in the queue when the stand-in goes does nothing.
    std::shared_ptr<AdSdkStandIn*> self_;
};

}  // namespace engine::platform::services
