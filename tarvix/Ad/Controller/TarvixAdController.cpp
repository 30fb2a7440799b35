/*
 * Ties the payment of a reward to the outcome of one rewarded video and keeps the daily count of
 * energy videos. ShowRewardedVideo records the action as pending and listens for the finished,
 * failed and closed events, which all end in Resolve. The first outcome to reach Resolve settles
 * the video, and its id keeps late notices away from a newer one. The energy path is one user of
 * that entry and spends its allowance inside the reward action.
 */
#include "tarvix/Ad/Controller/TarvixAdController.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Wait.h"

namespace Tarvix::Ad::Controller {

using engine::core::Ref;
using Kestrune::Ad::Enum::adType;

std::string TarvixAdController::AllowanceText(int count) { return "OK (" + std::to_string(count) + "/10)"; }

void TarvixAdController::OnEnable() {
    Ref<TarvixAdController> self(this);
    if (cloudSaveController) {
        subscriptions_.Add(cloudSaveController->OnDataReceivedEvent, [self] {
            if (auto* c = self.get()) c->CheckReplenishedAd();
        });
        subscriptions_.Add(cloudSaveController->OnDataReceivedEvent, [self] {
            if (auto* c = self.get())
                if (c->adMediationController) c->adMediationController->InitializeAndSetCallbacks();
        });
    }
    if (playerData && playerData->DailyTimeData())
        subscriptions_.Add(playerData->DailyTimeData()->OnTimeUpdated, [self] {
            if (auto* c = self.get()) c->CheckReplenishedAd();
        });
}

// A pending video keeps its own unsubscribers in Pending, so clearing these does not cut it off
// from its outcome.
void TarvixAdController::OnDisable() { subscriptions_.Clear(); }

bool TarvixAdController::ShowRewardedVideo(std::function<void()> onReward) {
    // A second request is refused without touching the first one's action.
    if (pending_) return false;
    auto* ads = adMediationController.get();
    // Nothing is taken on for a video that cannot start: no later video pays for it.
    if (ads == nullptr || !ads->IsAdLoaded(adType::RewardedVideo)) return false;

    auto pending = std::make_shared<Pending>();
    pending->id = nextId_++;
    pending->onReward = std::move(onReward);
    const std::uint64_t id = pending->id;
    Ref<TarvixAdController> self(this);
    auto listen = [&](engine::core::Event<>& event, std::function<void(TarvixAdController&)> handler) {
        auto token = event.Subscribe([self, handler] {
            if (auto* c = self.get()) handler(*c);
        });
        pending->unsubscribe.push_back(event.Unsubscriber(token));
    };
    listen(ads->OnRewardedVideoFinishedEvent, [id](TarvixAdController& c) { c.Resolve(id, true); });
    listen(ads->OnRewardedVideoShowFailedEvent, [id](TarvixAdController& c) { c.Resolve(id, false); });
    listen(ads->OnRewardedVideoClosedEvent, [id](TarvixAdController& c) {
        // The grace period needs a coroutine; on an inactive object none is started and the reward
        // is dropped at once.
        if (c.gameObject().activeInHierarchy()) c.StartCoroutine(c.DropAfterClose(id));
        else c.Resolve(id, false);
    });
    // Set before ShowAd, because Resolve ignores an event that finds nothing pending, even one
    // raised during that call.
    pending_ = pending;
    ads->ShowAd(adType::RewardedVideo);
    return true;
}

// If the finished notice comes 0.4 s after the close, it pays, and this call at 1.0 s finds
// nothing pending. If video 2 has started by then, id 1 no longer matches.
engine::core::Routine TarvixAdController::DropAfterClose(std::uint64_t id) {
    co_await engine::core::Wait::RealSeconds(closeGraceSeconds);
    Resolve(id, false);
}

void TarvixAdController::Resolve(std::uint64_t id, bool pay) {
    if (!pending_ || pending_->id != id) return;
    // The pending slot is emptied before the action runs, so the action may itself ask for another
    // video, and a second notice cannot pay twice.
    std::shared_ptr<Pending> done = std::move(pending_);
    pending_.reset();
    for (auto& unsubscribe : done->unsubscribe) unsubscribe();
    if (pay && done->onReward) done->onReward();
}

void TarvixAdController::ShowRewardedForEnergy() {
    if (playerData && playerData->AvailableAdsCount() > 0 && playerData->EnergyCount() <= MAX_ENERGY_FOR_VIDEO) {
        Ref<TarvixAdController> self(this);
        ShowRewardedVideo([self] {
            auto* c = self.get();
            if (c == nullptr || !c->playerData) return;
            if (c->energyController) c->energyController->IncreaseEnergyCount(ENERGY_PER_VIDEO);
            // The count is read again when the reward lands, since a refill may have come during
            // the video: 10 becomes 9, and 0 stays 0.
            c->playerData->SetAvailableAdsCount(std::max(0, c->playerData->AvailableAdsCount() - 1));
        });
    }
    ShowAllowance();
}

void TarvixAdController::CheckReplenishedAd() {
    if (!playerData) return;
    // The allowance is set, not added to: 3 left becomes 10, not 13.
    playerData->SetAvailableAdsCount(ADS_PER_DAY);
    ShowAllowance();
}

void TarvixAdController::ShowAllowance() {
    if (availableAdsView && playerData) availableAdsView->UpdateCounter(AllowanceText(playerData->AvailableAdsCount()));
}

void TarvixAdController::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(adMediationController);
    map.Remap(energyController);
    map.Remap(cloudSaveController);
    map.Remap(availableAdsView);
}

}  // namespace Tarvix::Ad::Controller
