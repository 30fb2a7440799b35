/*
 * Watches the network and freezes game time while the connection is lost. Update runs
 * CheckConnection at intervals: a missing network counts as a loss at once, but a returned one
 * must first be confirmed by a host lookup, whose answer arrives in OnLookup. isConnection holds
 * the state and drives the screen, and lastTimeScale keeps the speed to go back to.
 */
#include "kestrune/InternetConnection/Controller/InternetConnectionController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"

namespace Kestrune::InternetConnection::Controller {

using engine::platform::services::HostAddress;
using engine::platform::services::NetworkReachability;

void InternetConnectionController::Log(const std::string& message) const {
    if (isLogging) engine::core::Log::Info("{}", message);
}

void InternetConnectionController::Start() { CheckConnection(); }

void InternetConnectionController::Update() {
    // Unscaled time, because a lost connection sets the time scale to 0 and a scaled timer would
    // stand still.
    if (timer > 0.0f) timer -= time().unscaledDeltaTime;
    else CheckConnection();
}

bool InternetConnectionController::NetworkPresent() const {
    // Without a reachability service the network counts as present.
    return !reachability || reachability->Reachability() != NetworkReachability::NotReachable;
}

void InternetConnectionController::CheckConnection() {
    if (checkingHost.empty()) {
        // No check wanted (nothing remote is used): the connection counts as there.
        isConnection = true;
    } else {
        const bool network = NetworkPresent();
        // Acts on the change alone; a repeat would save the frozen 0 as lastTimeScale.
        if (!network && isConnection) {
            lastTimeScale = time().timeScale;
            world().SetTimeScale(0.0f);
            isConnection = false;
            Log("No Internet connection");
        } else if (network && !isConnection) {
            IsConnectionConfirmed();
        }
    }
    ShowScreen();
    timer = checkingInterval;
}

void InternetConnectionController::IsConnectionConfirmed() {
    // One lookup at a time, however often the check comes round.
    if (lookupInFlight_ || !hostLookup) return;
    lookupInFlight_ = true;
    // The answer may come after this controller is destroyed.
    engine::core::Ref<InternetConnectionController> self(this);
    hostLookup->Lookup(checkingHost).Then([self](const auto& answer) {
        if (auto* c = self.get()) c->OnLookup(answer);
    });
}

void InternetConnectionController::OnLookup(const engine::core::Task<std::vector<HostAddress>>& answer) {
    // Cleared for a failed answer too, so a later check can ask again.
    lookupInFlight_ = false;
    bool confirmed = false;
    if (answer.IsCompletedSuccessfully()) {
        const auto& addresses = answer.Result();
        // One IPv4 address is enough; an answer with IPv6 addresses alone does not confirm.
        confirmed = std::any_of(addresses.begin(), addresses.end(),
                                [](const HostAddress& a) { return a.family == HostAddress::Family::IPv4; });
    }
    // The network went away while the lookup was under way: its answer is stale.
    if (confirmed && !NetworkPresent()) confirmed = false;
    if (confirmed && !isConnection) {
        Log("Internet connection confirmed");
        world().SetTimeScale(lastTimeScale);
        isConnection = true;
    }
    ShowScreen();
}

void InternetConnectionController::ShowScreen() {
    if (noConnectionScreen) noConnectionScreen->SetActive(!isConnection);
}

void InternetConnectionController::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(noConnectionScreen); }

}  // namespace Kestrune::InternetConnection::Controller
