/*
 * Answers from the system's own interface list, without sending anything over the network.
 */
#include "platform/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace narik {

bool NetworkReachability::IsReachable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry && !reachable; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so its family can't be read.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        const bool loopback = entry->ifa_flags & IFF_LOOPBACK;
        reachable = up && !loopback && (family == AF_INET || family == AF_INET6);
    }
    // getifaddrs allocates the list, so the one exit after success has to free it.
    freeifaddrs(interfaces);
    return reachable;
}

}  // namespace narik
