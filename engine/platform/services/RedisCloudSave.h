#pragma once

#include <memory>
#include <string>

#include "engine/platform/services/BackgroundWorker.h"
#include "engine/platform/services/ICloudSave.h"
#include "engine/platform/services/PlayerIdentity.h"
#include "engine/platform/services/RedisSettings.h"

namespace engine::platform::services {

// The cloud store on a shared Redis server. A player's item `key` lives at "tarvix:player:{id}:{key}" and the
// set of their keys at "tarvix:player:{id}", so each player's ACL user can be limited to exactly those keys
// (`~tarvix:player:{id} ~tarvix:player:{id}:*` and the commands below) and never reaches another player's.
// Commands used: AUTH, SMEMBERS, MGET, MULTI, SET, SADD, EXEC. A save is one MULTI/EXEC transaction, sent in
// one round trip.
// The connection lives on the store's worker thread; a broken one is opened again by the next operation.
class RedisCloudSave final : public ICloudSave {
public:
    RedisCloudSave(engine::core::World& world, RedisSettings settings, PlayerIdProvider player);
    ~RedisCloudSave() override;

    engine::core::Task<CloudItems> LoadAllItems() override;
    engine::core::Task<void> SaveItems(CloudItems items) override;

    static std::string ItemKey(const std::string& playerId, const std::string& key);
    static std::string IndexKey(const std::string& playerId);

private:
    struct Connection;

    PlayerIdProvider player_;
    std::shared_ptr<Connection> connection_;
    BackgroundWorker worker_;
};

}  // namespace engine::platform::services
