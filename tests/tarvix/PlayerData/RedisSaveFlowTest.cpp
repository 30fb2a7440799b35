// The game's saving over the Redis back end: a player's record goes up and comes back; refused credentials
// leave the game on the device copy.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/services/RedisCloudSave.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/RedisTestServer.h"
#include "tests/tarvix/PlayerData/SaveLaunch.h"

using engine::platform::services::RedisCloudSave;
using engine::platform::services::RedisSettings;
using engine::platform::test::TempFolder;
using Tarvix::PlayerData::Test::SaveLaunch;
using Tarvix::Test::RedisTestServer;

namespace {

// Each test has its own folder and its own server, so no record is left over from another test.
class RedisSaveFlow : public testing::Test {
protected:
    TempFolder folder;
    RedisTestServer server;

    // A machine without redis-server skips the tests, but a server that is installed and does not
    // start is a failure. Both leave SetUp early, and the test body is then not run.
    void SetUp() override {
        std::string reason;
        if (!server.Start({"player-1"}, reason)) {
            if (!RedisTestServer::FindExecutable()) GTEST_SKIP() << "redis-server is not installed: the Redis back end is not tested here";
            FAIL() << reason;
        }
    }
    // A launch whose cloud store is the Redis server, signed in as the scripted player "player-1".
    std::unique_ptr<SaveLaunch> Launch(const std::string& password) {
        // Starts without a cloud store and puts the Redis one in below, before the loop has run.
        // The store asks for the player id through a function each time it needs it, so the launch
        // can be built before sign-in has finished.
        auto launch = std::make_unique<SaveLaunch>(folder.path(), nullptr);
        RedisSettings s;
        s.host = "127.0.0.1";
        s.port = server.port;
        s.username = RedisTestServer::PLAYER_USER;
        s.password = password;
        auto auth = launch->auth;
        launch->save->cloudSave = std::make_shared<RedisCloudSave>(launch->world, s, [auth] { return auth->PlayerId(); });
        return launch;
    }
    // Runs the loop until a record has been received. The limit makes a load that never ends fail
    // the test instead of hanging it.
    bool Loaded(SaveLaunch& l) {
        return l.loop.RunUntil([&] { return l.received > 0; }, 5000000);
    }
};

TEST_F(RedisSaveFlow, TheRecordGoesUpAndComesBackAtTheNextLaunch) {
    {
        auto first = Launch(server.passwords["player-1"]);
        ASSERT_TRUE(Loaded(*first));
        EXPECT_EQ(first->Flag(), 1);
        first->live->SetGoldCount(1234);
        // Setting the gold only starts the upload. The launch must live until it has finished, or
        // the server might still hold the older record.
        ASSERT_TRUE(first->loop.RunUntil([&] { return !first->save->IsCloudSaveInFlight(); }, 5000000));
    }
    // The key is made of a fixed prefix, the player's id and the name under which the device
    // stores the record.
    auto stored = server.Get("tarvix:player:player-1:PlayerDataJson");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(nlohmann::json::parse(*stored)["GoldCount"], 1234);
    std::filesystem::remove(folder / "settings.db");  // a new device: only the cloud knows the record
    auto second = Launch(server.passwords["player-1"]);
    ASSERT_TRUE(Loaded(*second));
    EXPECT_EQ(second->live->GoldCount(), 1234);
}

TEST_F(RedisSaveFlow, RefusedCredentialsLeaveTheGameOnTheDeviceCopy) {
    {
        // Writes a record straight into the device settings. The inner scope closes this launch
        // before the next one opens the same folder.
        SaveLaunch seed(folder.path(), nullptr);
        Tarvix::PlayerData::Model::PlayerDataModel record;
        record.SetGoldCount(55);
        seed.settings->SetString("PlayerDataJson", Kestrune::Utilities::JsonHelper::ToJson(record));
    }
    auto launch = Launch("wrong-password");
    ASSERT_TRUE(Loaded(*launch));
    EXPECT_EQ(launch->live->GoldCount(), 55);
    // The flag is 1 after a load that reached the cloud and 0 here, although a record was received
    // in both cases.
    EXPECT_EQ(launch->Flag(), 0);
    launch->live->SetGoldCount(56);
    // The device copy is up to date right after the change, without the loop having to run.
    EXPECT_EQ(nlohmann::json::parse(launch->DeviceText())["GoldCount"], 56);
    EXPECT_FALSE(server.Get("tarvix:player:player-1:PlayerDataJson").has_value());
}

}  // namespace
