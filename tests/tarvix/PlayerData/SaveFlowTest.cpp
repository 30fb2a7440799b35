// Loading and saving the player record across launches: cloud first, then the device copy, then the defaults;
// and no launch may leave an older record over a newer one, in either store.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "kestrune/Utilities/JsonHelper.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/tarvix/PlayerData/SaveLaunch.h"

using engine::platform::test::TempFolder;
using Kestrune::Utilities::JsonHelper;
using Tarvix::PlayerData::Model::PlayerDataModel;
using Tarvix::PlayerData::Model::SavedLevel;
using Tarvix::PlayerData::Test::SaveLaunch;
using Tarvix::PlayerData::Test::TestCloud;

namespace {

int Gold(const std::string& text) { return nlohmann::json::parse(text).at("GoldCount").get<int>(); }

std::string RecordText(int energy, int gold) {
    PlayerDataModel r;
    r.SetEnergyCount(energy);
    r.SetGoldCount(gold);
    r.SetAvailableAdsCount(10);
    return JsonHelper::ToJson(r);
}

// The folder and the cloud store outlive the launches of a test, so ending one SaveLaunch and
// calling Launch() again acts as a restart that keeps both stores. Each test gets a fresh fixture
// and so starts with neither record.
class SaveFlow : public testing::Test {
protected:
    TempFolder folder;
    TestCloud cloud;
    // SaveLaunch subscribes a lambda that captures its own address, so it must stay where it was
    // built; the pointer also lets a test end a launch by leaving a scope.
    std::unique_ptr<SaveLaunch> Launch() { return std::make_unique<SaveLaunch>(folder.path(), cloud.store); }
    // Writes straight into the store's map rather than through a save, so saveCalls counts only
    // what the launches send.
    void PutCloud(const std::string& text) { cloud.store->players[cloud.player]["PlayerDataJson"] = text; }
};

TEST_F(SaveFlow, FirstLaunchWithoutACloudItemStartsFromTheDefaultsAndSavesOnTheFirstChange) {
    auto launch = Launch();
    ASSERT_TRUE(launch->Load());
    EXPECT_EQ(launch->live->EnergyCount(), 25);
    // A cloud that answers without an item still counts as read. Flag() gives -1 for a missing
    // key, so 1 shows that the load wrote it.
    EXPECT_EQ(launch->Flag(), 1);
    EXPECT_EQ(cloud.store->saveCalls, 0) << "nothing is saved before the record next changes";
    EXPECT_EQ(launch->DeviceText(), "<none>");
    launch->live->SetGoldCount(40);
    EXPECT_EQ(Gold(cloud.Text()), 40);
    EXPECT_EQ(Gold(launch->DeviceText()), 40);
}

TEST_F(SaveFlow, FirstLaunchWithACloudItemLoadsItMergedOverTheDefaults) {
    PutCloud(R"({"GoldCount":70,"GameModel":{"Stage":3,"Seed":99}})");
    auto launch = Launch();
    ASSERT_TRUE(launch->Load());
    EXPECT_EQ(launch->live->GoldCount(), 70);
    EXPECT_EQ(launch->live->EnergyCount(), 25) << "a member the text lacks takes the default's value";
    EXPECT_EQ(launch->live->GameModel()->Stage(), 3);
    EXPECT_EQ(launch->Flag(), 1);
}

TEST_F(SaveFlow, AChangeBeforeTheLoadEndsIsNotSavedAnywhere) {
    cloud.store->holdLoads = true;
    auto launch = Launch();
    // The frames run with the cloud's answer held back, so the change below falls between the
    // start of the launch and the end of its load.
    launch->loop.RunFrames(3);
    launch->live->SetGoldCount(5);
    EXPECT_EQ(launch->DeviceText(), "<none>");
    EXPECT_EQ(cloud.store->saveCalls, 0);
    cloud.store->ReleaseAll();
    // No frame runs after ReleaseAll, so the held answer finishes the load within that call.
    EXPECT_EQ(launch->received, 1);
}

TEST_F(SaveFlow, CloudReadFailureWithADeviceCopyLoadsItAndSavesOnTheDeviceOnly) {
    { auto first = Launch(); first->settings->SetString("PlayerDataJson", RecordText(12, 300)); }
    cloud.store->failNextLoads = 1;
    auto launch = Launch();
    ASSERT_TRUE(launch->Load());
    EXPECT_EQ(launch->live->GoldCount(), 300);
    // A flag of 0 marks a launch that could not read the cloud; the change below then reaches the
    // device only.
    EXPECT_EQ(launch->Flag(), 0);
    launch->live->SetGoldCount(301);
    EXPECT_EQ(Gold(launch->DeviceText()), 301);
    EXPECT_EQ(cloud.store->saveCalls, 0);
}

TEST_F(SaveFlow, CloudReadFailureWithoutADeviceCopyNeverLetsTheDefaultsReachTheCloud) {
    // A reinstall while the cloud is out of reach: the real record stays in the cloud.
    PutCloud(RecordText(20, 5000));
    cloud.store->failNextLoads = 1;
    {
        auto offline = Launch();
        ASSERT_TRUE(offline->Load());
        EXPECT_EQ(offline->live->GoldCount(), 0);
        EXPECT_EQ(offline->Flag(), 0) << "defaults made offline are device-only";
        offline->live->SetGoldCount(10);
        EXPECT_EQ(cloud.store->saveCalls, 0);
    }
    EXPECT_EQ(Gold(cloud.Text()), 5000);
    // The device now holds gold 10 and the cloud 5000. No launch in this folder has read the cloud
    // yet, so the device copy does not count as newer, unlike in the test where an online launch
    // came before the offline one.
    auto online = Launch();
    ASSERT_TRUE(online->Load());
    EXPECT_EQ(online->live->GoldCount(), 5000) << "the cloud's real record wins over offline defaults";
    EXPECT_EQ(online->Flag(), 1);
    online->live->SetGoldCount(5001);
    EXPECT_EQ(Gold(cloud.Text()), 5001);
}

TEST_F(SaveFlow, ACloudWithoutTheItemGetsTheDeviceCopyInsteadOfTheDefaults) {
    { auto first = Launch(); first->settings->SetString("PlayerDataJson", RecordText(9, 777)); first->settings->SetInt("IsDataUpdatedFromCloud", 1); }
    auto launch = Launch();
    ASSERT_TRUE(launch->Load());
    EXPECT_EQ(launch->live->GoldCount(), 777);
    // Nothing changes the record between Load and this check, so the load itself must have sent
    // it.
    EXPECT_EQ(Gold(cloud.Text()), 777) << "the device copy is sent up";
    EXPECT_EQ(Gold(launch->DeviceText()), 777);
}

class BrokenCloudText : public testing::TestWithParam<const char*> {};

// The device starts with gold 640, energy 7 and the flag at 1, as if an earlier launch had read
// the cloud. The unreadable cloud text must then lead to the same result as a cloud out of reach.
TEST_P(BrokenCloudText, IsAFailedReadThatTouchesNeitherStore) {
    TempFolder folder;
    TestCloud cloud;
    cloud.store->players[cloud.player]["PlayerDataJson"] = GetParam();
    { SaveLaunch first(folder.path(), cloud.store); first.settings->SetString("PlayerDataJson", RecordText(7, 640)); first.settings->SetInt("IsDataUpdatedFromCloud", 1); }
    SaveLaunch launch(folder.path(), cloud.store);
    ASSERT_TRUE(launch.Load());
    // 640 and 7 can only be the device copy: the defaults would give 0 and 25.
    EXPECT_EQ(launch.live->GoldCount(), 640);
    EXPECT_EQ(launch.live->EnergyCount(), 7);
    // The earlier launch stored 1, so 0 shows that this load rewrote the flag.
    EXPECT_EQ(launch.Flag(), 0);
    EXPECT_EQ(Gold(launch.DeviceText()), 640);
    EXPECT_EQ(cloud.store->players[cloud.player]["PlayerDataJson"], GetParam()) << "nothing written over it";
    EXPECT_EQ(cloud.store->saveCalls, 0);
}

// The texts fail in different ways, among them an object cut short, a word where a number belongs,
// a number far too large for an integer, an object where a list belongs, and whole texts that are
// not an object.
INSTANTIATE_TEST_SUITE_P(Texts, BrokenCloudText,
                         testing::Values("", "{\"GoldCount\":", R"({"GoldCount":"lots"})", R"({"EnergyCount":1e99})",
                                         R"({"SavedUpgradeLevels":{"level":1}})", "[]", "\xff\xfe{}", "null"));

TEST_F(SaveFlow, ChangesMadeWhileTheCloudWasOutOfReachArePushedAtTheNextLaunch) {
    {
        auto online = Launch();
        ASSERT_TRUE(online->Load());
        // Leaves gold 100 in both stores, the common state from which the device copy then moves
        // ahead.
        online->live->SetGoldCount(100);
    }
    cloud.store->failNextLoads = 1;
    {
        auto offline = Launch();
        ASSERT_TRUE(offline->Load());
        offline->live->SetGoldCount(250);  // device only
    }
    EXPECT_EQ(Gold(cloud.Text()), 100);
    // This launch shares only the folder and the cloud store with the earlier ones, so what they
    // left there must be enough to tell that 250 is newer than 100.
    auto again = Launch();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(again->live->GoldCount(), 250) << "the newer device copy is not overwritten by the older cloud one";
    EXPECT_EQ(Gold(cloud.Text()), 250);
    EXPECT_EQ(again->Flag(), 1);
}

TEST_F(SaveFlow, AGameKilledBeforeTheCloudAnsweredLoadsTheNewerDeviceCopyAtTheNextLaunch) {
    {
        auto killed = Launch();
        ASSERT_TRUE(killed->Load());
        killed->live->SetGoldCount(100);
        // The last save reaches the device; its cloud call never lands, the process being gone.
        cloud.store->holdSaves = true;
        cloud.store->failNextSaves = 1;
        killed->live->SetGoldCount(250);
        EXPECT_EQ(Gold(killed->DeviceText()), 250);
    }
    // The launch is already destroyed, so the held call ends with no controller to hear of it, and
    // failNextSaves keeps the cloud at 100. Holding is switched off afterwards so that the next
    // launch's save can land at once.
    cloud.store->ReleaseAll();
    cloud.store->holdSaves = false;
    ASSERT_EQ(Gold(cloud.Text()), 100);
    // No cloud read failed in this test, so the flag cannot show that the device copy is ahead as
    // it does after an offline launch.
    auto again = Launch();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(again->live->GoldCount(), 250) << "the older cloud copy is not loaded over the newer device one";
    EXPECT_EQ(Gold(cloud.Text()), 250) << "the device copy is sent up";
    EXPECT_FALSE(again->settings->HasKey("IsCloudSavePending")) << "the cloud has caught up";
}

TEST_F(SaveFlow, OneCloudSaveInFlightAndTheLatestRecordFollows) {
    auto launch = Launch();
    ASSERT_TRUE(launch->Load());
    cloud.store->holdSaves = true;
    launch->live->SetGoldCount(1);
    EXPECT_EQ(Gold(launch->DeviceText()), 1) << "the device copy is written before the cloud call";
    // While the first call waits, these two changes reach the device alone. The next call takes
    // the record as it is by then, so gold 3 goes up and gold 2 is never sent: three changes, two
    // calls.
    launch->live->SetGoldCount(2);
    launch->live->SetGoldCount(3);
    EXPECT_EQ(Gold(launch->DeviceText()), 3);
    EXPECT_EQ(cloud.store->HeldSaves(), 1u);
    cloud.store->ReleaseSave();
    // Asserted, because the second ReleaseSave needs a held call to release.
    ASSERT_EQ(cloud.store->HeldSaves(), 1u) << "the latest record is sent once the first answer is in";
    cloud.store->ReleaseSave();
    EXPECT_EQ(cloud.store->HeldSaves(), 0u);
    EXPECT_EQ(Gold(cloud.Text()), 3);
    EXPECT_EQ(cloud.store->saveCalls, 2);
}

TEST_F(SaveFlow, AFailedCloudSaveLeavesTheDeviceCopyCompleteAndTheNextChangeTriesAgain) {
    auto launch = Launch();
    ASSERT_TRUE(launch->Load());
    cloud.store->failNextSaves = 1;
    launch->live->SetGoldCount(8);
    EXPECT_EQ(Gold(launch->DeviceText()), 8);
    EXPECT_EQ(cloud.Text(), "<none>");
    // A failed save leaves the flag at 1, unlike a failed read, so the next change still goes to
    // the cloud.
    EXPECT_EQ(launch->Flag(), 1);
    launch->live->SetGoldCount(9);
    EXPECT_EQ(Gold(cloud.Text()), 9);
}

TEST_F(SaveFlow, ASecondSignInNoticeDoesNotLoadAgain) {
    PutCloud(RecordText(3, 10));
    auto launch = Launch();
    ASSERT_TRUE(launch->Load());
    launch->live->SetEnergyCount(20);
    // Both sources of the notice are raised, the login controller's event and the service's own.
    // The frames after them give a second load time to show in loadCalls and received.
    launch->login->OnSuccessfulLogin.Invoke();
    launch->auth->SignedIn().Invoke();
    launch->loop.RunFrames(2);
    EXPECT_EQ(cloud.store->loadCalls, 1);
    EXPECT_EQ(launch->received, 1);
    EXPECT_EQ(launch->live->EnergyCount(), 20) << "the old text is not merged over the change";
}

TEST_F(SaveFlow, DefaultsReplaceTheSavedLevelsInsteadOfAppending) {
    auto launch = Launch();
    // Set before the load so that the list is not empty when the defaults arrive; appending would
    // give three levels instead of one.
    launch->live->SetSavedUpgradeLevels({{5, 1}, {6, 2}});
    launch->defaults->SetSavedUpgradeLevels({{0, 1}});
    ASSERT_TRUE(launch->Load());
    EXPECT_EQ(launch->live->SavedUpgradeLevels(), (std::vector<SavedLevel>{{0, 1}}));
}

TEST_F(SaveFlow, LoadKeepsTheTimeDataObjectsAndTheirListeners) {
    PutCloud(R"({"MinuteTimeData":{"LastUpdatedTime":"stamp"}})");
    auto launch = Launch();
    // Fetched before the load: if the merge put a new object in its place, this listener would
    // stay on the old one and miss later updates.
    auto minute = launch->live->MinuteTimeData();
    int heard = 0;
    minute->OnTimeUpdatedWithCount.Subscribe([&](int) { ++heard; });
    ASSERT_TRUE(launch->Load());
    EXPECT_EQ(launch->live->MinuteTimeData(), minute);
    EXPECT_EQ(minute->LastUpdatedTime(), "stamp");
    minute->SetLastUpdatedTime("next", 2);
    // One call, from SetLastUpdatedTime alone: filling in "stamp" during the load raised no event.
    EXPECT_EQ(heard, 1);
}

TEST_F(SaveFlow, AMergeSavesOnceWhenItIsComplete) {
    PutCloud(RecordText(4, 44));
    { auto first = Launch(); ASSERT_TRUE(first->Load()); first->live->SetGoldCount(44); }
    cloud.store->failNextLoads = 1;
    { auto offline = Launch(); ASSERT_TRUE(offline->Load()); offline->live->SetGoldCount(45); }
    // saveCalls adds up over all launches on this store, so the earlier ones are subtracted. By
    // now the device holds 45 and the cloud 44, which makes the next load push.
    int before = cloud.store->saveCalls;
    auto launch = Launch();
    ASSERT_TRUE(launch->Load());
    EXPECT_EQ(cloud.store->saveCalls - before, 1) << "the pushed copy goes up once, not once per member";
}

}  // namespace
