#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kestrune/Ad/Enum/adType.h"

namespace Tarvix::App {

// The settings of the shell's screens and services (shell/shell.json): the loading screen's bar smoothing, time
// limit (0: none) and update period; the connection check's interval; the ad wrapper's application keys, test mode
// and ad kinds; the addresses the terms screen opens (plain http or https). A broken one throws ContentError
// naming the file, the field and what is wrong.
class ShellAsset {
public:
    static constexpr const char* ASSET_FILE = "shell/shell.json";

    float sliderSmoothness = 0.5f;
    float timeLimitInSeconds = 10.0f;
    float visualUpdatePeriodInSeconds = 0.1f;
    float checkingInterval = 5.0f;
    std::string androidAppKey;
    std::string iosAppKey;
    bool testMode = true;
    std::vector<Kestrune::Ad::Enum::adType> adTypes;
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;

    static ShellAsset Load(const std::filesystem::path& file);
    // From the assets folder.
    static ShellAsset Create();

    // "BannerBottom", ..., "RewardedVideo".
    static const char* AdTypeName(Kestrune::Ad::Enum::adType type);
};

}  // namespace Tarvix::App
