/*
 * Walks the system's interface list and stops at the first active, non-loopback one with an IPv4
 * or IPv6 address.
 */
#include "engine/platform/services/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace engine::platform::services {

NetworkReachability SystemNetworkReachability::Reachability() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (ifaddrs* i = list; i != nullptr && !reachable; i = i->ifa_next) {
        // ifa_addr may be null, so it is tested before sa_family is read.
        if (i->ifa_addr == nullptr || (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_RUNNING) == 0 ||
            (i->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        reachable = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    // Interface kinds are not told apart: a carrier link also counts as local area.
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine::platform::services
