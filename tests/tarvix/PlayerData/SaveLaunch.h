#pragma once

// One launch of the game's saving side in a test world: the loading screen, the sign-in and the save controller
// wired as the scene wires them, over a device store in a test folder and a cloud store the test keeps across
// launches.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/services/DesktopGameServicesClient.h"
#include "engine/platform/services/FaultyCloudSave.h"
#include "engine/platform/services/ScriptedAuthenticationService.h"
#include "kestrune/Authentication/Controller/UserAuthenticationController.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/LoadingScreen/Controller/LoadingProgressController.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::PlayerData::Test {

inline std::shared_ptr<Model::PlayerDataModel> DefaultRecord() {
    auto d = std::make_shared<Model::PlayerDataModel>();
    d->SetEnergyCount(25);
    d->SetGoldCount(0);
    d->SetAvailableAdsCount(10);
    return d;
}

struct SaveLaunch {
    using CloudSaveController = Kestrune::CloudSave::Controller::CloudSaveController;
    using UserAuthenticationController = Kestrune::Authentication::Controller::UserAuthenticationController;
    using LoadingProgressController = Kestrune::LoadingScreen::Controller::LoadingProgressController;

    engine::core::World world;
    engine::core::FrameLoop loop{world};
    std::shared_ptr<engine::platform::StoredSettings> settings;
    std::shared_ptr<engine::platform::services::ScriptedAuthenticationService> auth =
        std::make_shared<engine::platform::services::ScriptedAuthenticationService>();
    std::shared_ptr<engine::platform::services::ICloudSave> cloud;
    std::shared_ptr<Model::PlayerDataModel> live = std::make_shared<Model::PlayerDataModel>();
    std::shared_ptr<Model::PlayerDataModel> defaults = DefaultRecord();
    LoadingProgressController* loading = nullptr;
    UserAuthenticationController* login = nullptr;
    CloudSaveController* save = nullptr;
    int received = 0;

    SaveLaunch(const std::filesystem::path& folder, std::shared_ptr<engine::platform::services::ICloudSave> cloudStore)
        : settings(std::make_shared<engine::platform::StoredSettings>(folder / "settings.db")), cloud(std::move(cloudStore)) {
        auto& services = world.CreateGameObject("Services");
        services.SetActive(false);
        loading = &services.AddComponent<LoadingProgressController>();
        login = &services.AddComponent<UserAuthenticationController>();
        login->authenticationService = auth;
        login->gameServicesClient = std::make_shared<engine::platform::services::DesktopGameServicesClient>();
        save = &services.AddComponent<CloudSaveController>();
        save->playerData = live;
        save->defaultPlayerData = defaults;
        save->userAuthenticationController = login;
        save->cloudSave = cloud;
        save->storedSettings = settings;
        save->OnDataReceivedEvent.Subscribe([this] { ++received; });
        services.SetActive(true);
    }

    // Runs frames until the record has arrived (or gives up after a few seconds of frames).
    bool Load() { return loop.RunUntil([this] { return received > 0; }, 300); }
    std::string DeviceText() const { return settings->GetString("PlayerDataJson", "<none>"); }
    int Flag() const { return settings->GetInt("IsDataUpdatedFromCloud", -1); }
};

// The cloud store of a test, shared by its launches; the player is whoever the launch signed in.
struct TestCloud {
    std::string player = "player-1";
    std::shared_ptr<engine::platform::services::FaultyCloudSave> store =
        std::make_shared<engine::platform::services::FaultyCloudSave>([this] { return player; });
    std::string Text() const {
        auto p = store->players.find(player);
        if (p == store->players.end()) return "<none>";
        auto i = p->second.find("PlayerDataJson");
        return i == p->second.end() ? "<none>" : i->second;
    }
};

}  // namespace Tarvix::PlayerData::Test
