/*
 * Serves loads and saves from memory, failing or holding them as the public counters and flags
 * say. Each call records its player and its fault, then goes straight to Finish or waits in a held
 * list until released. Items are read and written only in Finish, so the order of releases decides
 * what a held load sees.
 */
#include "engine/platform/services/FaultyCloudSave.h"

namespace engine::platform::services {

FaultyCloudSave::FaultyCloudSave(PlayerIdProvider player) : player_(std::move(player)) {}

// A count of 2 fails two operations and ends at 0. While `always` is set the count is not used up,
// so it still applies once the flag is cleared.
bool FaultyCloudSave::TakeFault(int& count, bool always) {
    if (always) return true;
    if (count <= 0) return false;
    --count;
    return true;
}

engine::core::Task<CloudItems> FaultyCloudSave::LoadAllItems() {
    ++loadCalls;
    // Player and fault are fixed here even for a held load, so later changes to either do not
    // affect its release.
    HeldLoad load{player_ ? player_() : std::string(), TakeFault(failNextLoads, failAllLoads), {}};
    engine::core::Task<CloudItems> task = load.completion.GetTask();
    if (holdLoads) heldLoads_.push_back(std::move(load));
    else Finish(load);
    return task;
}

engine::core::Task<void> FaultyCloudSave::SaveItems(CloudItems items) {
    ++saveCalls;
    HeldSave save{player_ ? player_() : std::string(), TakeFault(failNextSaves, failAllSaves), std::move(items), {}};
    engine::core::Task<void> task = save.completion.GetTask();
    if (holdSaves) heldSaves_.push_back(std::move(save));
    else Finish(save);
    return task;
}

void FaultyCloudSave::Finish(HeldLoad& load) {
    // A player with no entry yet gets an empty set of items, and the lookup adds that entry to
    // players.
    if (load.fail) load.completion.SetError(failureMessage);
    else if (load.player.empty()) load.completion.SetError("no player is signed in");
    else load.completion.SetResult(players[load.player]);
}

void FaultyCloudSave::Finish(HeldSave& save) {
    if (save.fail) {
        save.completion.SetError(failureMessage);
    } else if (save.player.empty()) {
        save.completion.SetError("no player is signed in");
    } else {
        // Saves merge by key: a=1, b=2 followed by a save of b=3 leaves a=1, b=3.
        for (const auto& [key, value] : save.items) players[save.player][key] = value;
        applied.push_back(save.items);
        save.completion.SetResult();
    }
}

bool FaultyCloudSave::ReleaseLoad(std::size_t index) {
    if (index >= heldLoads_.size()) return false;
    HeldLoad load = std::move(heldLoads_[index]);
    // Later operations move down by one: after releasing index 1 of three, the former index 2 is
    // index 1.
    heldLoads_.erase(heldLoads_.begin() + static_cast<std::ptrdiff_t>(index));
    Finish(load);
    return true;
}

bool FaultyCloudSave::ReleaseSave(std::size_t index) {
    if (index >= heldSaves_.size()) return false;
    HeldSave save = std::move(heldSaves_[index]);
    heldSaves_.erase(heldSaves_.begin() + static_cast<std::ptrdiff_t>(index));
    Finish(save);
    return true;
}

void FaultyCloudSave::ReleaseAll() {
    // All held loads finish before any held save is applied, so they do not see those saves.
    while (ReleaseLoad(0)) {
    }
    while (ReleaseSave(0)) {
    }
}

}  // namespace engine::platform::services
