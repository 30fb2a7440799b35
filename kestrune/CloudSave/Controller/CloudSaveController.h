#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/services/ICloudSave.h"
#include "kestrune/Authentication/Controller/UserAuthenticationController.h"
#include "kestrune/CloudSave/Interface/ICloudSaveData.h"
#include "kestrune/Utilities/SceneSingleton.h"

namespace Kestrune::CloudSave::Controller {

// Keeps the player record across launches and devices. After the sign-in it loads the record once: from the
// cloud, else from the device's copy, else the default record; OnDataReceivedEvent announces the end of that
// load. From then on every change saves: the device copy first, always, and then the cloud while this device's
// record is cloud-backed, one cloud save at a time (the latest record follows when the first answer is in).
//
// What the device's flag "IsDataUpdatedFromCloud" means: 1, the device copy and the cloud agree up to the saves
// in flight; 0, changes since the last successful cloud read went to the device only, so the device copy is the
// newer one and is pushed at the next successful read. "IsDataCreatedOffline" 1 marks a device copy that began
// as the default record while the cloud was out of reach (a reinstall offline): the cloud's record, when there is
// one, wins over it. "IsCloudSavePending" 1 marks a device copy newer than the cloud's (a save not yet answered).
class CloudSaveController : public Kestrune::Utilities::SceneSingleton<CloudSaveController> {
public:
    static constexpr const char* CREATED_OFFLINE_KEY = "IsDataCreatedOffline";
    // 1 while a record written to the device has not been confirmed by the cloud: a launch that finds it (the
    // game was killed, or the cloud failed) loads the device copy, the newer one, and sends it up.
    static constexpr const char* CLOUD_SAVE_PENDING_KEY = "IsCloudSavePending";

    std::shared_ptr<Kestrune::CloudSave::Interface::ICloudSaveData> playerData;
    std::shared_ptr<Kestrune::CloudSave::Interface::ICloudSaveData> defaultPlayerData;
    engine::core::Ref<Kestrune::Authentication::Controller::UserAuthenticationController> userAuthenticationController;
    bool isLogging = false;
    const std::string playerDataName = "PlayerDataJson";
    const std::string isDataUpdatedFromCloud = "IsDataUpdatedFromCloud";
    engine::core::Event<> OnDataReceivedEvent;
    bool isDataUpdated = false;

    std::shared_ptr<engine::platform::services::ICloudSave> cloudSave;
    std::shared_ptr<engine::platform::StoredSettings> storedSettings;

    // Starts the load; later calls in the same launch do nothing (a second merge of the same old text would
    // undo what the first load's listeners did).
    void GetDataFromCloud();
    void SaveDataToCloud();
    // The default record replaces the live one's saved members (the list is replaced, not appended to).
    void SetDefaultPlayerData();
    void SaveDataToLocalStorage();
    // The device copy into the live record; the default record when there is no usable copy.
    void GetDataFromLocalStorage();
    void Log(const std::string& message) const;

    bool IsCloudSaveInFlight() const { return cloudInFlight_; }
    bool IsLoadStarted() const { return loadStarted_; }

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloudItems(const engine::core::Task<engine::platform::services::CloudItems>& answer);
    void CloudReadFailed(const std::string& reason);
    // Merges a stored text over the defaults into the live record, if it reads cleanly; a text that is empty or
    // that reports any error changes nothing and returns false.
    bool TryMerge(const std::string& text, const std::string& origin);
    void FinishLoad(bool pushToCloud);
    void WriteDevice(const std::string& text);
    void SendToCloud(const std::string& text);
    void OnCloudSaved(const engine::core::Task<void>& answer, const std::string& text);
    int StoredFlag() const;
    void StoreFlag(int value);

    bool loadStarted_ = false;
    bool merging_ = false;
    bool cloudInFlight_ = false;
    bool cloudDirty_ = false;
    std::string lastCloudText_;
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Kestrune::CloudSave::Controller
