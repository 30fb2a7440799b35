#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/services/ICloudSave.h"
#include "engine/platform/services/PlayerIdentity.h"

namespace engine::platform::services {

// The cloud store for tests: items kept in memory per player, with faults to order. Operations complete at
// once unless held; a held operation completes (and a held save is applied) only when released, in whatever
// order the test releases them, as answers of a real network may arrive.
class FaultyCloudSave final : public ICloudSave {
public:
    explicit FaultyCloudSave(PlayerIdProvider player);

    engine::core::Task<CloudItems> LoadAllItems() override;
    engine::core::Task<void> SaveItems(CloudItems items) override;

    // Faults. A count is used up one operation at a time; `always` wins over a count.
    int failNextLoads = 0;
    bool failAllLoads = false;
    int failNextSaves = 0;
    bool failAllSaves = false;
    bool holdLoads = false;
    bool holdSaves = false;
    std::string failureMessage = "the cloud store is unreachable";

    // What the store holds, per player id.
    std::map<std::string, CloudItems> players;
    int loadCalls = 0;
    int saveCalls = 0;
    // Every save applied, in the order applied.
    std::vector<CloudItems> applied;

    std::size_t HeldLoads() const { return heldLoads_.size(); }
    std::size_t HeldSaves() const { return heldSaves_.size(); }
    // Completes the held operation at `index` (0: the oldest held); false when there is none.
    bool ReleaseLoad(std::size_t index = 0);
    bool ReleaseSave(std::size_t index = 0);
    // Completes every held operation, oldest first.
    void ReleaseAll();

private:
    struct HeldLoad {
        std::string player;
        bool fail;
        engine::core::TaskCompletion<CloudItems> completion;
    };
    struct HeldSave {
        std::string player;
        bool fail;
        CloudItems items;
        engine::core::TaskCompletion<void> completion;
    };
    bool TakeFault(int& count, bool always);
    void Finish(HeldLoad& load);
    void Finish(HeldSave& save);

    PlayerIdProvider player_;
    std::vector<HeldLoad> heldLoads_;
    std::vector<HeldSave> heldSaves_;
};

}  // namespace engine::platform::services
