/*
 * Copies the stage number from the player record to the counter view. Awake subscribes
 * UpdateStageView to the save's data event and the record's change event, each on its own, so one
 * missing source leaves the other working.
 */
#include "tarvix/Stage/Controller/StageController.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"

namespace Tarvix::Stage::Controller {

void StageController::Awake() {
    if (auto* save = cloudSaveController.get()) subscriptions.Add(save->OnDataReceivedEvent, [this] { UpdateStageView(); });
    else engine::core::Log::Error("Stage controller {} has no save controller.", gameObject().name());
    if (playerData) subscriptions.Add(playerData->OnChange, [this] { UpdateStageView(); });
    else engine::core::Log::Error("Stage controller {} has no player record.", gameObject().name());
}

void StageController::UpdateStageView() {
    auto* view = stageView.get();
    // An event that finds no view, record or game model leaves the counter untouched.
    if (view == nullptr || !playerData || !playerData->GameModel()) return;
    view->UpdateCounter(playerData->GameModel()->Stage());
}

void StageController::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(cloudSaveController);
    map.Remap(stageView);
}

}  // namespace Tarvix::Stage::Controller
