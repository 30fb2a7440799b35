#include "kestrune/CloudSave/Controller/CloudSaveController.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "kestrune/LoadingScreen/Controller/LoadingProgressController.h"
#include "kestrune/Utilities/JsonHelper.h"

namespace Kestrune::CloudSave::Controller {

using engine::core::Ref;
using engine::core::Task;
using engine::platform::services::CloudItems;
using Kestrune::LoadingScreen::Controller::LoadingProgressController;
using Kestrune::Utilities::JsonHelper;

namespace {
// Two zero-width spaces stand before "have" in this line.
constexpr const char* DEFAULTS_CREATED =
    "<color=yellow>CloudSave</color> Player data does not exist. Default values \u200B\u200Bhave been created";
}  // namespace

void CloudSaveController::Log(const std::string& message) const {
    if (isLogging) engine::core::Log::Info("{}", message);
}

void CloudSaveController::Start() {
    if (LoadingProgressController* loading = LoadingProgressController::Instance(*this)) loading->AddTask(OnDataReceivedEvent);
}

void CloudSaveController::OnEnable() {
    Ref<CloudSaveController> self(this);
    if (playerData)
        subscriptions_.Add(playerData->ChangeEvent(), [self] {
            if (auto* c = self.get()) c->SaveDataToCloud();
        });
    if (userAuthenticationController)
        subscriptions_.Add(userAuthenticationController->OnSuccessfulLogin, [self] {
            if (auto* c = self.get()) c->GetDataFromCloud();
        });
}

void CloudSaveController::OnDisable() { subscriptions_.Clear(); }

int CloudSaveController::StoredFlag() const {
    return storedSettings ? storedSettings->GetInt(isDataUpdatedFromCloud, 0) : 0;
}

void CloudSaveController::StoreFlag(int value) {
    if (storedSettings) storedSettings->SetInt(isDataUpdatedFromCloud, value);
}

void CloudSaveController::GetDataFromCloud() {
    if (loadStarted_) {
        Log("The player record has already been loaded in this launch; the new sign-in changes nothing");
        return;
    }
    if (!playerData || !defaultPlayerData) {
        engine::core::Log::Error("CloudSaveController on {} has no player record or no default record.",
                                 gameObject().name());
        return;
    }
    loadStarted_ = true;
    if (!cloudSave) {
        CloudReadFailed("no cloud store is set");
        return;
    }
    Ref<CloudSaveController> self(this);
    cloudSave->LoadAllItems().Then([self](const Task<CloudItems>& answer) {
        if (auto* c = self.get()) c->OnCloudItems(answer);
    });
}

bool CloudSaveController::TryMerge(const std::string& text, const std::string& origin) {
    if (text.empty()) {
        Log("The " + origin + " copy of the player record is empty");
        return false;
    }
    // Read into a scratch record first: a text that does not read cleanly must not touch the live record.
    std::vector<std::string> problems;
    std::unique_ptr<Kestrune::Utilities::IJsonRecord> probe = defaultPlayerData->CreateEmpty();
    JsonHelper::MergeWithDefault(*probe, text, defaultPlayerData, &problems);
    if (!problems.empty()) {
        Log("The " + origin + " copy of the player record cannot be read: " + problems.front());
        return false;
    }
    merging_ = true;
    JsonHelper::MergeWithDefault(*playerData, text, defaultPlayerData);
    merging_ = false;
    return true;
}

void CloudSaveController::OnCloudItems(const Task<CloudItems>& answer) {
    if (answer.IsFaulted()) {
        CloudReadFailed(answer.ErrorMessage());
        return;
    }
    const CloudItems& items = answer.Result();
    // A save that was never answered (the game killed, the cloud failed) left the device copy the newer one.
    const bool savePending = storedSettings && storedSettings->GetInt(CLOUD_SAVE_PENDING_KEY, 0) == 1;
    const bool deviceOnlyChanges = StoredFlag() != 1 || savePending;
    const bool createdOffline = storedSettings && storedSettings->GetInt(CREATED_OFFLINE_KEY, 0) == 1;
    const std::string deviceText =
        storedSettings && storedSettings->HasKey(playerDataName) ? storedSettings->GetString(playerDataName) : "";
    bool push = false;

    auto item = items.find(playerDataName);
    if (item != items.end()) {
        Log("Json playdata from cloud: " + item->second);
        // Changes made while the cloud was out of reach are newer than the cloud's copy, unless the device copy
        // only began as the default record offline (then the cloud holds the player's real progress).
        if (deviceOnlyChanges && !createdOffline && TryMerge(deviceText, "device")) {
            Log("The device copy holds changes the cloud has not seen; it is loaded and sent to the cloud");
            push = true;
        } else if (!TryMerge(item->second, "cloud")) {
            CloudReadFailed("the cloud copy of the player record cannot be used");
            return;
        }
        Log("Json playdata deserialized: " + JsonHelper::ToJson(*playerData));
    } else if (TryMerge(deviceText, "device")) {
        // An empty cloud never wins over a good device copy: the copy is loaded and sent up.
        Log("The cloud holds no player record; the device copy is loaded and sent to the cloud");
        push = true;
    } else {
        SetDefaultPlayerData();
    }
    StoreFlag(1);
    if (storedSettings) storedSettings->DeleteKey(CREATED_OFFLINE_KEY);
    Log("<color=yellow>CloudSave</color> 'get'");
    FinishLoad(push);
}

void CloudSaveController::CloudReadFailed(const std::string& reason) {
    Log("Cloud read failed (" + reason + "); the copy on the device is tried");
    // Until a cloud read succeeds this device saves only to itself, so nothing made here can overwrite the
    // cloud's record unseen.
    StoreFlag(0);
    GetDataFromLocalStorage();
    FinishLoad(false);
}

void CloudSaveController::GetDataFromLocalStorage() {
    const bool hasCopy = storedSettings && storedSettings->HasKey(playerDataName);
    if (hasCopy && TryMerge(storedSettings->GetString(playerDataName), "device")) return;
    SetDefaultPlayerData();
    if (storedSettings) storedSettings->SetInt(CREATED_OFFLINE_KEY, 1);
}

void CloudSaveController::SetDefaultPlayerData() {
    merging_ = true;
    JsonHelper::FromJson(JsonHelper::ToJson(*defaultPlayerData), *playerData);
    merging_ = false;
    Log(DEFAULTS_CREATED);
    SaveDataToCloud();
}

void CloudSaveController::FinishLoad(bool pushToCloud) {
    isDataUpdated = true;
    if (pushToCloud) SaveDataToCloud();
    OnDataReceivedEvent.Invoke();
}

void CloudSaveController::SaveDataToLocalStorage() {
    if (!playerData) return;
    WriteDevice(JsonHelper::ToJson(*playerData));
}

void CloudSaveController::WriteDevice(const std::string& text) {
    Log("The player record was saved on the device");
    if (storedSettings) storedSettings->SetString(playerDataName, text);
}

void CloudSaveController::SaveDataToCloud() {
    Log("SaveDataToCloud was triggered");
    if (!playerData || !isDataUpdated) {
        Log("playerData is null or data is not updated");
        return;
    }
    // A merge saves once, when it is complete, not once per member it writes.
    if (merging_) return;
    const std::string text = JsonHelper::ToJson(*playerData);
    // The device copy first: whatever becomes of the cloud call, the device holds the complete record.
    WriteDevice(text);
    if (StoredFlag() != 1) {
        Log("The data did not come from the cloud; it is saved on the device only");
        return;
    }
    if (cloudInFlight_) {
        // Answers may come back in any order: one save at a time, the latest record once this one is answered.
        cloudDirty_ = true;
        return;
    }
    SendToCloud(text);
}

void CloudSaveController::SendToCloud(const std::string& text) {
    Log("Json playdata to cloud: " + text);
    if (!cloudSave) {
        Log("Cloud save failed (no cloud store is set); the data is saved on the device instead");
        return;
    }
    cloudInFlight_ = true;
    if (storedSettings) storedSettings->SetInt(CLOUD_SAVE_PENDING_KEY, 1);
    Ref<CloudSaveController> self(this);
    cloudSave->SaveItems(CloudItems{{playerDataName, text}}).Then([self, text](const Task<void>& answer) {
        if (auto* c = self.get()) c->OnCloudSaved(answer, text);
    });
}

void CloudSaveController::OnCloudSaved(const Task<void>& answer, const std::string& text) {
    cloudInFlight_ = false;
    if (answer.IsCompletedSuccessfully()) {
        Log("<color=yellow>CloudSave</color> 'save'");
        lastCloudText_ = text;
    } else {
        Log("Cloud save failed (" + answer.ErrorMessage() + "); the data is saved on the device instead");
    }
    const bool dirty = cloudDirty_;
    cloudDirty_ = false;
    if (dirty) {
        const std::string latest = JsonHelper::ToJson(*playerData);
        if (latest != lastCloudText_) {
            SendToCloud(latest);
            return;
        }
    }
    // The cloud holds what the device holds; after a failure the device copy stays the one to trust.
    if (answer.IsCompletedSuccessfully() && storedSettings) storedSettings->DeleteKey(CLOUD_SAVE_PENDING_KEY);
}

void CloudSaveController::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(userAuthenticationController); }

}  // namespace Kestrune::CloudSave::Controller
