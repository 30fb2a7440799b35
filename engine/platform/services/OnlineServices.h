#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/services/AdSdkStandIn.h"
#include "engine/platform/services/BrowserOpener.h"
#include "engine/platform/services/Clock.h"
#include "engine/platform/services/DesktopGameServicesClient.h"
#include "engine/platform/services/HostLookup.h"
#include "engine/platform/services/ICloudSave.h"
#include "engine/platform/services/LocalAuthenticationService.h"
#include "engine/platform/services/NetworkReachability.h"
#include "engine/platform/services/ReviewServiceStandIn.h"
#include "engine/platform/services/ServiceOptions.h"

namespace engine::platform::services {

// The services of one run of the game, made from its options: the device store in the data folder, the local
// sign-in, the desktop game services, the chosen cloud store signed in as the current player, the ad and review
// stand-ins, the system's network checks and the browser opener. Scene assembly hands each to the component that
// uses it. Must go before the world (the stores' workers post to it).
struct OnlineServices {
    std::shared_ptr<StoredSettings> storedSettings;
    std::shared_ptr<LocalAuthenticationService> authentication;
    std::shared_ptr<IGameServicesClient> gameServices = std::make_shared<DesktopGameServicesClient>();
    std::shared_ptr<ICloudSave> cloudSave;
    std::shared_ptr<AdSdkStandIn> ads;
    std::shared_ptr<IReviewService> review = std::make_shared<ReviewServiceStandIn>();
    std::shared_ptr<IHostLookup> hostLookup;
    std::shared_ptr<INetworkReachability> reachability = std::make_shared<SystemNetworkReachability>();
    std::shared_ptr<BrowserOpener> browser = std::make_shared<BrowserOpener>();
    std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    // The host whose lookup proves a connection; empty: no check.
    std::string checkHost;

    static OnlineServices Create(engine::core::World& world, const std::filesystem::path& dataFolder,
                                 const ServiceOptions& options, AdPolicy adPolicy = AdPolicy::AlwaysFinish);
};

}  // namespace engine::platform::services
