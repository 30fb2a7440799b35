/*
 * Reads the shell's settings from JSON, checking them on the way. Load goes through the sections
 * in turn, gives each the list of its field names, and copies the values into a local object that
 * is returned only at the end, so a failed load hands out nothing half filled. Ad kinds are
 * matched against AdTypeName, which also supplies the names in the messages, so the file and the
 * errors share one spelling. Create runs the same Load on the file in the assets folder.
 */
#include "app/content/ShellAsset.h"

#include <algorithm>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetsFolder.h"
#include "engine/platform/services/BrowserOpener.h"

namespace Tarvix::App {

using Kestrune::Ad::Enum::adType;

namespace {

// The kinds a file may name; the order here is also the order of the "known" list in the error.
constexpr adType AD_TYPES[] = {adType::BannerBottom, adType::BannerTop,    adType::BannerLeft,
                               adType::BannerRight,  adType::Interstitial, adType::RewardedVideo};

// Compares the text with each kind's own name and collects the names passed over. The collected
// list is complete only when nothing matched, which is when the message needs it. Fail does not
// come back, so no value follows it.
adType ReadAdType(const AssetNode& node) {
    const std::string name = node.String();
    std::string known;
    for (adType type : AD_TYPES) {
        if (name == ShellAsset::AdTypeName(type)) return type;
        known += (known.empty() ? "" : ", ") + std::string(ShellAsset::AdTypeName(type));
    }
    node.Fail("unknown ad kind \"" + name + "\" (known: " + known + ")");
}

std::string Address(const AssetNode& node) {
    const std::string address = node.String();
    if (!engine::platform::services::BrowserOpener::IsOpenableAddress(address))
        node.Fail("must be a plain http or https address, not " + node.Text());
    return address;
}

}  // namespace

const char* ShellAsset::AdTypeName(adType type) {
    switch (type) {
        case adType::BannerBottom: return "BannerBottom";
        case adType::BannerTop: return "BannerTop";
        case adType::BannerLeft: return "BannerLeft";
        case adType::BannerRight: return "BannerRight";
        case adType::Interstitial: return "Interstitial";
        case adType::RewardedVideo: return "RewardedVideo";
    }
    // Reached only by a value outside the enumerators above.
    return "?";
}

ShellAsset ShellAsset::Load(const std::filesystem::path& file) {
    AssetFile asset(file);
    AssetNode root = asset.Root();
    root.ExpectObject({"loadingScreen", "connection", "ads", "terms"});
    ShellAsset loaded;

    AssetNode loading = root.Field("loadingScreen");
    loading.ExpectObject({"sliderSmoothness", "timeLimitInSeconds", "visualUpdatePeriodInSeconds"});
    loaded.sliderSmoothness = loading.Field("sliderSmoothness").Float(0.0, 60.0);
    loaded.timeLimitInSeconds = loading.Field("timeLimitInSeconds").Float(0.0, 600.0);
    // Unlike the two settings above, the period may not be 0.
    loaded.visualUpdatePeriodInSeconds = loading.Field("visualUpdatePeriodInSeconds").Float(0.01, 10.0);

    AssetNode connection = root.Field("connection");
    connection.ExpectObject({"checkingInterval"});
    loaded.checkingInterval = connection.Field("checkingInterval").Float(0.1, 3600.0);

    AssetNode ads = root.Field("ads");
    ads.ExpectObject({"androidAppKey", "iosAppKey", "testMode", "adTypes"});
    loaded.androidAppKey = ads.Field("androidAppKey").Name();
    loaded.iosAppKey = ads.Field("iosAppKey").Name();
    loaded.testMode = ads.Field("testMode").Bool();
    AssetNode kinds = ads.Field("adTypes");
    for (const AssetNode& kind : kinds.Elements()) {
        adType type = ReadAdType(kind);
        // Kinds are compared after reading, and the file's order is kept.
        if (std::find(loaded.adTypes.begin(), loaded.adTypes.end(), type) != loaded.adTypes.end())
            kind.Fail("\"" + std::string(AdTypeName(type)) + "\" is listed twice");
        loaded.adTypes.push_back(type);
    }
    // Every video the game offers is a rewarded one.
    if (std::find(loaded.adTypes.begin(), loaded.adTypes.end(), adType::RewardedVideo) == loaded.adTypes.end())
        kinds.Fail("must list \"RewardedVideo\": the reward bonus, the card reroll, the energy and the ad upgrades need it");

    AssetNode terms = root.Field("terms");
    terms.ExpectObject({"termsOfServiceUrl", "privacyPolicyUrl"});
    loaded.termsOfServiceUrl = Address(terms.Field("termsOfServiceUrl"));
    loaded.privacyPolicyUrl = Address(terms.Field("privacyPolicyUrl"));
    return loaded;
}

ShellAsset ShellAsset::Create() { return Load(AssetsFolder::File(ASSET_FILE)); }

}  // namespace Tarvix::App
