#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/services/HostLookup.h"
#include "engine/platform/services/NetworkReachability.h"

namespace Kestrune::InternetConnection::Controller {

// Watches the network in real time and covers the game with the no-connection screen, pausing game time, while
// no connection can be confirmed. A connection is confirmed by a host-name lookup of checkingHost that returns an
// IPv4 address; the lookup runs off the main thread (a stalled resolver never holds up a frame) and at most one
// is under way. An empty checkingHost turns the check off: the connection then counts as there.
class InternetConnectionController : public engine::core::Component {
public:
    engine::core::Ref<engine::core::GameObject> noConnectionScreen;
    bool isLogging = false;
    float checkingInterval = 5.0f;
    // From the settings (the cloud store's own host by default); never built in.
    std::string checkingHost;
    bool isConnection = false;
    float lastTimeScale = 1.0f;
    float timer = 0.0f;

    std::shared_ptr<const engine::platform::services::INetworkReachability> reachability;
    std::shared_ptr<engine::platform::services::IHostLookup> hostLookup;

    void CheckConnection();
    // Starts the lookup (unless one is under way); the answer sets isConnection when it arrives.
    void IsConnectionConfirmed();
    bool IsLookupInFlight() const { return lookupInFlight_; }
    void Log(const std::string& message) const;

    void Update() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Start() override;

private:
    void OnLookup(const engine::core::Task<std::vector<engine::platform::services::HostAddress>>& answer);
    void ShowScreen();
    bool NetworkPresent() const;

    bool lookupInFlight_ = false;
};

}  // namespace Kestrune::InternetConnection::Controller
