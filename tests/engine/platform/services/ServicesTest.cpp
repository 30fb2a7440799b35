// The service back ends that need no server: the embedded cloud store, the local sign-in, the options, the
// browser opener's address check and the system host lookup.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/services/BrowserOpener.h"
#include "engine/platform/services/EmbeddedCloudSave.h"
#include "engine/platform/services/HostLookup.h"
#include "engine/platform/services/LocalAuthenticationService.h"
#include "engine/platform/services/OnlineServices.h"
#include "engine/platform/services/ServiceOptions.h"
#include "tests/engine/platform/TempFolder.h"

using namespace engine::platform::services;
using engine::core::FrameLoop;
using engine::core::Task;
using engine::core::World;
using engine::platform::StoredSettings;
using engine::platform::test::TempFolder;

namespace {

// Checks the local services with a temporary folder for each test that stores anything, so no
// settings or cloud data carry over between tests. Work that finishes in a later frame is driven
// by running a FrameLoop until its task completes, with a limit so that a stuck task fails the
// test. Refusals that need no waiting are read straight from the returned task. The sign-in has to
// be initialised before it is used, and a cloud save needs a signed-in player.
template <typename T>
bool Finish(FrameLoop& loop, const Task<T>& task) {
    return loop.RunUntil([&] { return task.IsCompleted(); }, 200000);
}

TEST(EmbeddedCloudStore, KeepsEachPlayersItemsApartAndAcrossReopening) {
    TempFolder folder;
    World world;
    FrameLoop loop{world};
    std::string player = "alice";
    {
        // The callback reads player by reference, so assigning to the variable changes who the
        // store works for. Each task is finished before the name changes. The block closes this
        // store before the same file is opened again.
        EmbeddedCloudSave store(world, folder / EmbeddedCloudSave::DEFAULT_FILE_NAME, [&] { return player; });
        auto empty = store.LoadAllItems();
        ASSERT_TRUE(Finish(loop, empty));
        EXPECT_TRUE(empty.Result().empty());
        auto saved = store.SaveItems({{"PlayerDataJson", "{\"GoldCount\": 1}"}, {"Other", "x"}});
        ASSERT_TRUE(Finish(loop, saved));
        EXPECT_TRUE(saved.IsCompletedSuccessfully()) << saved.ErrorMessage();
        player = "bob";
        auto bob = store.SaveItems({{"PlayerDataJson", "bob's"}});
        ASSERT_TRUE(Finish(loop, bob));
    }
    EmbeddedCloudSave reopened(world, folder / EmbeddedCloudSave::DEFAULT_FILE_NAME, [&] { return player; });
    player = "alice";
    auto alice = reopened.LoadAllItems();
    ASSERT_TRUE(Finish(loop, alice));
    EXPECT_EQ(alice.Result(), (CloudItems{{"Other", "x"}, {"PlayerDataJson", "{\"GoldCount\": 1}"}}));
}

TEST(EmbeddedCloudStore, RefusesWithoutAUsablePlayerAndReportsAnUnusableFile) {
    TempFolder folder;
    World world;
    FrameLoop loop{world};
    std::string player;
    EmbeddedCloudSave store(world, folder / "cloud.db", [&] { return player; });
    // The error is read without running the loop, so the refusal must already be in the task when
    // the call returns. The same holds for the malformed id below.
    EXPECT_EQ(store.LoadAllItems().ErrorMessage(), "no player is signed in");
    player = "bad*id";
    EXPECT_TRUE(store.SaveItems({{"k", "v"}}).IsFaulted());
    // A folder stands where the database file should be, so opening it fails. The player id is
    // valid here, which leaves the file as the only cause, and this fault arrives through the
    // loop.
    std::filesystem::create_directories(folder / "folder.db");
    EmbeddedCloudSave broken(world, folder / "folder.db", [] { return std::string("alice"); });
    auto answer = broken.LoadAllItems();
    ASSERT_TRUE(Finish(loop, answer));
    EXPECT_TRUE(answer.IsFaulted());
}

TEST(LocalSignIn, TheAnonymousPlayerIdIsCreatedOnceAndKeptOnTheDevice) {
    TempFolder folder;
    auto settings = std::make_shared<StoredSettings>(folder / "settings.db");
    std::string first;
    {
        LocalAuthenticationService auth(settings);
        EXPECT_TRUE(auth.SignInAnonymously().IsFaulted()) << "the services are initialised first";
        auth.InitializeServices();
        int notices = 0;
        // Subscribed before the sign-in, since the notice has to be raised by the time that call
        // returns.
        auth.SignedIn().Subscribe([&] { ++notices; });
        EXPECT_TRUE(auth.SignInAnonymously().IsCompletedSuccessfully());
        EXPECT_EQ(notices, 1);
        first = auth.PlayerId();
        EXPECT_TRUE(IsValidPlayerId(first));
        EXPECT_EQ(first.size(), 32u);
        auth.SignOut(false);
        EXPECT_FALSE(auth.IsSignedIn());
    }
    // Shares nothing with the first service except the settings, so an equal id must have come
    // from there.
    LocalAuthenticationService again(settings);
    again.InitializeServices();
    again.SignInAnonymously();
    EXPECT_EQ(again.PlayerId(), first);
    // A generator that gave the same id each time would also pass the check above; this rules that
    // out.
    EXPECT_NE(LocalAuthenticationService::NewPlayerId(), first);
}

TEST(LocalSignIn, AccessCodesNeedAVerifier) {
    TempFolder folder;
    auto settings = std::make_shared<StoredSettings>(folder / "settings.db");
    LocalAuthenticationService desktop(settings);
    desktop.InitializeServices();
    EXPECT_EQ(desktop.SignInWithGooglePlayGames("code").ErrorMessage(), "game services are not available on this device");
    // The verifier turns a code into a player id, or into nullopt to refuse it. The return type is
    // written out because the two return statements have different types.
    LocalAuthenticationService verified(settings, [](const std::string& code) -> std::optional<std::string> {
        if (code == "good") return "gp-player";
        return std::nullopt;
    });
    verified.InitializeServices();
    EXPECT_TRUE(verified.SignInWithGooglePlayGames("bad").IsFaulted());
    EXPECT_TRUE(verified.SignInWithGooglePlayGames("good").IsCompletedSuccessfully());
    EXPECT_EQ(verified.PlayerId(), "gp-player");
}

TEST(ServiceOptionsTest, CloudAndCheckHostOptions) {
    ServiceOptions options;
    std::string error;
    EXPECT_EQ(options.EffectiveCheckHost(), "") << "the embedded store needs nothing remote";
    ASSERT_TRUE(options.ApplyCloudOption("redis://cache.example:6380", error)) << error;
    EXPECT_EQ(options.cloud, CloudBackend::Redis);
    EXPECT_EQ(options.redis.host, "cache.example");
    EXPECT_EQ(options.redis.port, 6380);
    EXPECT_EQ(options.EffectiveCheckHost(), "cache.example");
    // One options object is carried through the whole test, so the order matters. An explicit
    // check host takes precedence over the Redis host, and an explicit empty one differs from none
    // given: the Redis host is still set here, yet the result is empty.
    ASSERT_TRUE(options.ApplyCheckHostOption("", error));
    EXPECT_EQ(options.EffectiveCheckHost(), "") << "an empty host turns the check off";
    ASSERT_TRUE(options.ApplyCheckHostOption("one.example", error));
    EXPECT_EQ(options.EffectiveCheckHost(), "one.example");
    // The brackets are stripped from the IPv6 address. With no port given it becomes 6379, so the
    // 6380 from the earlier address must not linger.
    EXPECT_TRUE(options.ApplyCloudOption("redis://[::1]", error));
    EXPECT_EQ(options.redis.host, "::1");
    EXPECT_EQ(options.redis.port, 6379);
    ASSERT_TRUE(options.ApplyCloudOption("embedded", error));
    EXPECT_EQ(options.cloud, CloudBackend::Embedded);
    // In order: a login in the address, port 0, a port above 65535, no host, another scheme, a
    // space in the host, and a letter after the port digits.
    for (const char* bad : {"redis://user:pw@host:1", "redis://host:0", "redis://host:99999", "redis://", "http://host",
                            "redis://ho st", "redis://host:12x"}) {
        // Cleared each round, so that a message from the previous address cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(options.ApplyCloudOption(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("pw"), std::string::npos) << "the refusal never repeats a password";
    }
    EXPECT_FALSE(options.ApplyCheckHostOption("-rf", error));
    EXPECT_FALSE(options.ApplyCheckHostOption("a;b", error));
}

TEST(ServiceOptionsTest, RedisUserNamesFollowThePlayer) {
    RedisSettings settings;
    settings.username = "player-{id}";
    EXPECT_EQ(settings.UserFor("abc"), "player-abc");
}

TEST(Browser, OpensOnlyPlainWebAddressesWithTheOpenerStartedDirectly) {
    std::vector<std::vector<std::string>> started;
    // Records the call instead of starting a process, and reports success, so a false from OpenURL
    // comes from the address check.
    BrowserOpener opener([&](const std::string& program, const std::vector<std::string>& args) {
        std::vector<std::string> call{program};
        call.insert(call.end(), args.begin(), args.end());
        started.push_back(call);
        return true;
    });
    EXPECT_TRUE(opener.OpenURL("https://example.org/privacy?lang=en#top"));
    for (const char* bad : {"", "example.org", "ftp://example.org", "https://", "https://example.org/$(reboot)x y",
                            "https://example.org/\"", "https://user@example.org/", "https://-flag", "http://a\nb",
                            "https://ex\xc3\xa4mple.org"})
        EXPECT_FALSE(opener.OpenURL(bad)) << bad;
    ASSERT_EQ(started.size(), 1u);
    // The address is one separate argument and passes through no shell, so its ? and # need no
    // quoting.
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.org/privacy?lang=en#top"}));
    // Each character is acceptable by itself; the address is refused for its length of 3020.
    EXPECT_FALSE(BrowserOpener::IsOpenableAddress("https://example.org/" + std::string(3000, 'a')));
}

TEST(HostLookupTest, TheSystemLookupAnswersThroughTheTaskWithoutBlockingTheFrame) {
    World world;
    FrameLoop loop{world};
    SystemHostLookup lookup(world);
    auto task = lookup.Lookup("localhost");
    EXPECT_FALSE(task.IsCompleted()) << "the answer comes in a later frame";
    ASSERT_TRUE(loop.RunUntil([&] { return task.IsCompleted(); }, 200000));
    // Whether localhost resolves depends on the machine, so a fault is accepted, but a success
    // must carry an answer.
    if (task.IsCompletedSuccessfully()) {
        EXPECT_FALSE(task.Result().empty());
    }
    EXPECT_THROW(SystemHostLookup::Resolve(""), std::runtime_error);
}

}  // namespace

namespace {

TEST(OnlineServicesTest, TheEmbeddedStoreNeedsNoCheckAndSavesForTheSignedInPlayer) {
    TempFolder folder;
    World world;
    FrameLoop loop{world};
    auto services = OnlineServices::Create(world, folder.path(), ServiceOptions{});
    EXPECT_EQ(services.checkHost, "");
    services.authentication->InitializeServices();
    // Must come after InitializeServices and before the save, which would be refused without a
    // player. The task is not waited for, as this sign-in completes within the call.
    services.authentication->SignInAnonymously();
    auto saved = services.cloudSave->SaveItems({{"PlayerDataJson", "{}"}});
    ASSERT_TRUE(Finish(loop, saved));
    EXPECT_TRUE(saved.IsCompletedSuccessfully()) << saved.ErrorMessage();
    EXPECT_TRUE(std::filesystem::exists(folder / "cloud.db"));
    ServiceOptions redis;
    std::string error;
    ASSERT_TRUE(redis.ApplyCloudOption("redis://127.0.0.1:1", error));
    // Only the derived host is read, so the test needs no server at that address.
    EXPECT_EQ(OnlineServices::Create(world, folder.path(), redis).checkHost, "127.0.0.1");
}

}  // namespace
