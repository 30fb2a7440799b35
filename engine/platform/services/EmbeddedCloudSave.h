#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/services/BackgroundWorker.h"
#include "engine/platform/services/ICloudSave.h"
#include "engine/platform/services/PlayerIdentity.h"

struct sqlite3;

namespace engine::platform::services {

// The default cloud store: an SQLite file in the data folder with one row per player and key. It stands in for a
// shared server on a single machine (several players may share the file). The file is used only on the store's
// worker thread; each save is one transaction, so a kill leaves a player's items as they were before or after.
class EmbeddedCloudSave final : public ICloudSave {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "cloud.db";
    static constexpr int BUSY_TIMEOUT_MS = 5000;

    EmbeddedCloudSave(engine::core::World& world, std::filesystem::path file, PlayerIdProvider player);
    ~EmbeddedCloudSave() override;

    engine::core::Task<CloudItems> LoadAllItems() override;
    engine::core::Task<void> SaveItems(CloudItems items) override;

    const std::filesystem::path& path() const { return path_; }

private:
    struct Connection;

    std::filesystem::path path_;
    PlayerIdProvider player_;
    // Reached only from the worker; declared before it so the worker (which uses it) stops first.
    std::shared_ptr<Connection> connection_;
    BackgroundWorker worker_;
};

}  // namespace engine::platform::services
