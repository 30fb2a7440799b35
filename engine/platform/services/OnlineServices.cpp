/*
 * Builds the services that need the world, the data folder or the options; the others come from
 * the struct's member initialisers. Settings come first because the sign-in keeps its player id
 * there.
 */
#include "engine/platform/services/OnlineServices.h"

#include "engine/platform/services/EmbeddedCloudSave.h"
#include "engine/platform/services/RedisCloudSave.h"

namespace engine::platform::services {

OnlineServices OnlineServices::Create(engine::core::World& world, const std::filesystem::path& dataFolder,
                                      const ServiceOptions& options, AdPolicy adPolicy) {
    OnlineServices s;
    s.storedSettings = std::make_shared<StoredSettings>(dataFolder / StoredSettings::DEFAULT_FILE_NAME);
    s.authentication = std::make_shared<LocalAuthenticationService>(s.storedSettings);
    // The provider holds the sign-in weakly, so a store does not prolong its life. It reads the id
    // at each call, and an expired sign-in looks like nobody signed in.
    std::weak_ptr<LocalAuthenticationService> auth = s.authentication;
    PlayerIdProvider player = [auth] {
        auto a = auth.lock();
        return a ? a->PlayerId() : std::string();
    };
    if (options.cloud == CloudBackend::Redis)
        s.cloudSave = std::make_shared<RedisCloudSave>(world, options.redis, player);
    else
        s.cloudSave = std::make_shared<EmbeddedCloudSave>(world, dataFolder / EmbeddedCloudSave::DEFAULT_FILE_NAME, player);
    s.ads = std::make_shared<AdSdkStandIn>(world, adPolicy);
    s.hostLookup = std::make_shared<SystemHostLookup>(world);
    s.checkHost = options.EffectiveCheckHost();
    return s;
}

}  // namespace engine::platform::services
