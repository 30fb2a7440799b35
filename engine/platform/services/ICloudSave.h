#pragma once

#include <map>
#include <string>

#include "engine/core/Task.h"

namespace engine::platform::services {

// A player's items in the cloud store: key to text value.
using CloudItems = std::map<std::string, std::string>;

// The cloud key-value save of the signed-in player: the two operations the game needs. Both complete on the
// main thread; a failure (no player signed in, the store unreachable, refused credentials) fails the task.
class ICloudSave {
public:
    virtual ~ICloudSave() = default;
    // Every item of the current player (an empty map for a player with none).
    virtual engine::core::Task<CloudItems> LoadAllItems() = 0;
    // Stores every entry for the current player, all or none.
    virtual engine::core::Task<void> SaveItems(CloudItems items) = 0;
};

}  // namespace engine::platform::services
