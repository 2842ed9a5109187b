#pragma once

#include <string>

namespace narik {

// The two full-screen advert formats the game asks for.
enum class AdFormat { Interstitial, Rewarded };

// What the device says about its connection.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The record that comes with every advert event. Nothing in the game reads it; it is there for a
// provider that reports more.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string creativeIdentifier;
    double revenue = 0.0;  // in US dollars, as mediation reports it
};

struct AdErrorInfo {
    enum class Code { NoFill, NoNetwork, UnknownAdUnit, NotReady, AlreadyShowing, NoScreen, Internal };
    Code code = Code::Internal;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

const char* ToString(AdFormat format);
const char* ToString(AdErrorInfo::Code code);

}  // namespace narik
