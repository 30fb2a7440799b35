/*
 * Copies the record's gold count to the counter view when cloud data arrives or the record
 * changes. Awake wires both signals, so playerData and cloudSaveController must be set before it
 * runs.
 */
#include "tarvix/Gold/Controller/GoldController.h"

#include "engine/core/ReferenceMap.h"

namespace Tarvix::Gold::Controller {

void GoldController::Awake() {
    engine::core::Ref<GoldController> self(this);
    auto update = [self] {
        if (auto* c = self.get()) c->UpdateGoldView();
    };
    if (cloudSaveController) subscriptions_.Add(cloudSaveController->OnDataReceivedEvent, update);
    if (playerData) subscriptions_.Add(playerData->OnChange, update);
}

void GoldController::UpdateGoldView() {
    if (playerData && goldView) goldView->UpdateCounter(playerData->GoldCount());
}

// Holding exactly the price is enough: 100 gold covers 100. Without a record the answer is false.
bool GoldController::HasEnoughGold(int num) const { return playerData && playerData->GoldCount() >= num; }

void GoldController::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(cloudSaveController);
    map.Remap(goldView);
}

}  // namespace Tarvix::Gold::Controller
