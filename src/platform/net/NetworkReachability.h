#pragma once

namespace narik {

// Whether the device has a way to the internet (a service): a network interface that is up and has an
// address other than the loopback one. Like a phone's own report it says nothing about whether a
// server answers; it only tells a player with the network switched off from one who has it on.
class NetworkReachability {
  public:
    virtual ~NetworkReachability() = default;
    virtual bool IsReachable() const;
};

// A fixed answer: for tests and for runs that must not depend on the machine's network.
class FixedNetworkReachability : public NetworkReachability {
  public:
    explicit FixedNetworkReachability(bool reachable) : reachable(reachable) {}
    bool IsReachable() const override { return reachable; }
    bool reachable;
};

}  // namespace narik
