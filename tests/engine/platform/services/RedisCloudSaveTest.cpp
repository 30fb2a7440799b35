// The Redis back end against a real redis-server started by the test: each player reaches only their own keys,
// refused credentials fail cleanly, and many players saving at once each end with their last save.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/platform/services/RedisCloudSave.h"
#include "tests/support/RedisTestServer.h"

using namespace engine::platform::services;
using engine::core::FrameLoop;
using engine::core::Task;
using engine::core::World;
using Tarvix::Test::RedisTestServer;

namespace {

// Runs the Redis store against one server process shared by the whole suite, while world and loop
// are new for each test. Store takes two names, the player whose keys are asked for and the player
// whose login is used, so a test can let them agree or differ. Saves and loads give tasks that
// complete as the frame loop runs, so a test drives the loop before it reads an outcome. Stored
// values outlast a test, because the server does.
class RedisStore : public testing::Test {
protected:
    static inline std::unique_ptr<RedisTestServer> server;
    static inline std::string failure;

    // Runs once, before the first test. The accounts are alice, bob and load0 to load19, and the
    // load names must cover PLAYERS in the concurrent test. A failed start leaves server null and
    // its reason in failure.
    static void SetUpTestSuite() {
        std::vector<std::string> players{"alice", "bob"};
        for (int i = 0; i < 20; ++i) players.push_back("load" + std::to_string(i));
        server = std::make_unique<RedisTestServer>();
        if (!server->Start(players, failure)) server.reset();
    }
    static void TearDownTestSuite() { server.reset(); }

    // GoogleTest leaves out the test body after a skip or fatal failure here, so the tests can use
    // server without a null check.
    void SetUp() override {
        if (!server) {
            if (!RedisTestServer::FindExecutable()) GTEST_SKIP() << "redis-server is not installed: the Redis back end is not tested here";
            FAIL() << failure;
        }
    }

    World world;
    FrameLoop loop{world};

    RedisSettings Settings(const std::string& credentialsOf) {
        RedisSettings s;
        s.host = "127.0.0.1";
        s.port = server->port;
        s.username = RedisTestServer::PLAYER_USER;
        s.password = server->passwords[credentialsOf];
        return s;
    }
    std::unique_ptr<RedisCloudSave> Store(const std::string& player, const std::string& credentialsOf) {
        RedisSettings s = Settings(credentialsOf);
        // The user is the credential owner's; the keys are asked for as `player`.
        s.username = RedisTestServer::UserOf(credentialsOf);
        // The callback holds its own copy of the name, since the store outlives the reference
        // passed in.
        return std::make_unique<RedisCloudSave>(world, s, [player] { return player; });
    }
    template <typename T>
    void Wait(const Task<T>& task) {
        ASSERT_TRUE(loop.RunUntil([&] { return task.IsCompleted(); }, 10000000));
    }
};

TEST_F(RedisStore, EachPlayerLoadsAndSavesTheirOwnRecord) {
    auto alice = Store("alice", "alice");
    auto bob = Store("bob", "bob");
    auto a = alice->SaveItems({{"PlayerDataJson", "alice's record"}});
    auto b = bob->SaveItems({{"PlayerDataJson", "bob's record"}});
    Wait(a);
    Wait(b);
    ASSERT_TRUE(a.IsCompletedSuccessfully()) << a.ErrorMessage();
    ASSERT_TRUE(b.IsCompletedSuccessfully()) << b.ErrorMessage();
    auto loaded = alice->LoadAllItems();
    Wait(loaded);
    ASSERT_TRUE(loaded.IsCompletedSuccessfully()) << loaded.ErrorMessage();
    EXPECT_EQ(loaded.Result(), (CloudItems{{"PlayerDataJson", "alice's record"}}));
    EXPECT_EQ(server->Get("tarvix:player:bob:PlayerDataJson"), "bob's record");
}

TEST_F(RedisStore, APlayerCanNeitherReadNorWriteAnotherPlayersKeys) {
    auto alice = Store("alice", "alice");
    auto put = alice->SaveItems({{"PlayerDataJson", "alice, untouched"}});
    Wait(put);
    ASSERT_TRUE(put.IsCompletedSuccessfully()) << put.ErrorMessage();
    // Bob's credentials asking for Alice's keys.
    auto intruder = Store("alice", "bob");
    auto read = intruder->LoadAllItems();
    Wait(read);
    EXPECT_TRUE(read.IsFaulted());
    // NOPERM is Redis's answer to a logged-in user who lacks the right, so this shows that the key
    // rule refused the read and not a failed login.
    EXPECT_NE(read.ErrorMessage().find("NOPERM"), std::string::npos) << read.ErrorMessage();
    auto write = intruder->SaveItems({{"PlayerDataJson", "overwritten by bob"}});
    Wait(write);
    EXPECT_TRUE(write.IsFaulted());
    EXPECT_EQ(server->Get("tarvix:player:alice:PlayerDataJson"), "alice, untouched");
}

TEST_F(RedisStore, WrongCredentialsFailCleanlyWithoutShowingThePassword) {
    RedisSettings s = Settings("alice");
    s.username = RedisTestServer::UserOf("alice");
    s.password = "not-the-password-0123";
    RedisCloudSave store(world, s, [] { return std::string("alice"); });
    // Must exist before the load starts, so that messages logged during the attempt are captured.
    engine::core::LogCapture log;
    auto read = store.LoadAllItems();
    Wait(read);
    ASSERT_TRUE(read.IsFaulted());
    EXPECT_EQ(read.ErrorMessage().find("not-the-password-0123"), std::string::npos);
    for (const auto& e : log.entries()) EXPECT_EQ(e.message.find("not-the-password-0123"), std::string::npos);
    RedisSettings nowhere = Settings("alice");
    // No server is expected on this port, so the task has to end in a fault instead of staying
    // pending.
    nowhere.port = 1;
    RedisCloudSave unreachable(world, nowhere, [] { return std::string("alice"); });
    auto none = unreachable.LoadAllItems();
    Wait(none);
    EXPECT_TRUE(none.IsFaulted());
}

TEST_F(RedisStore, PlayersSavingAtOnceEachEndWithTheirLastSave) {
    constexpr int PLAYERS = 20;
    constexpr int SAVES = 10;
    std::vector<std::unique_ptr<RedisCloudSave>> stores;
    std::vector<int> done(PLAYERS, 0);
    std::vector<std::string> failures;
    // Sends one save for player p and starts the next from its completion, so a player's saves
    // never overlap while the 20 players' saves do. With done[p] at 0 it sends record 0;
    // completion makes it 1 and sends record 1, until record 9 makes it 10 and the chain stops. A
    // failed save is counted too, so the chain still ends and the error is reported afterwards.
    std::function<void(int)> next = [&](int p) {
        int n = done[p];
        stores[p]->SaveItems({{"PlayerDataJson", "record " + std::to_string(n) + " of player " + std::to_string(p)}})
            .Then([&, p](const Task<void>& t) {
                if (t.IsFaulted()) failures.push_back(t.ErrorMessage());
                if (++done[p] < SAVES) next(p);
            });
    };
    // All stores are made before the first save, because next indexes stores by player number.
    for (int p = 0; p < PLAYERS; ++p) stores.push_back(Store("load" + std::to_string(p), "load" + std::to_string(p)));
    for (int p = 0; p < PLAYERS; ++p) next(p);
    ASSERT_TRUE(loop.RunUntil([&] { return std::all_of(done.begin(), done.end(), [](int d) { return d == SAVES; }); },
                              50000000));
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    for (int p = 0; p < PLAYERS; ++p)
        EXPECT_EQ(server->Get("tarvix:player:load" + std::to_string(p) + ":PlayerDataJson"),
                  "record " + std::to_string(SAVES - 1) + " of player " + std::to_string(p));
}

}  // namespace
