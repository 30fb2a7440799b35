#pragma once

namespace engine::platform::services {

// What the operating system says about the device's network.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device's network state; cheap to ask every check.
class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual NetworkReachability Reachability() const = 0;
};

// Through the operating system: reachable when some interface other than loopback is up and has an address.
class SystemNetworkReachability final : public INetworkReachability {
public:
    NetworkReachability Reachability() const override;
};

// For tests: whatever it is set to.
class ScriptedNetworkReachability final : public INetworkReachability {
public:
    NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork;
    NetworkReachability Reachability() const override { return state; }
};

}  // namespace engine::platform::services
