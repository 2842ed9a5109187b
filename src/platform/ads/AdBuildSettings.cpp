/*
 * Hands out the advert account key and ad units compiled in from the build's macros, and checks a
 * key's form by length and characters.
 */
#include "platform/ads/AdBuildSettings.h"

#include <algorithm>
#include <cctype>

#ifndef NARIK_AD_ACCOUNT_KEY
#error "the build sets NARIK_AD_ACCOUNT_KEY"
#endif
#ifndef NARIK_AD_INTERSTITIAL_UNIT
#error "the build sets NARIK_AD_INTERSTITIAL_UNIT"
#endif
#ifndef NARIK_AD_REWARDED_UNIT
#error "the build sets NARIK_AD_REWARDED_UNIT"
#endif

namespace narik::ad_build {

const std::string& AccountKey() {
    // Built on the first call and kept until exit, so callers can hold the returned reference.
    static const std::string key = NARIK_AD_ACCOUNT_KEY;
    return key;
}

const std::string& InterstitialAdUnit() {
    static const std::string unit = NARIK_AD_INTERSTITIAL_UNIT;
    return unit;
}

const std::string& RewardedAdUnit() {
    static const std::string unit = NARIK_AD_REWARDED_UNIT;
    return unit;
}

bool IsWellFormedAccountKey(std::string_view key) {
    return key.size() == kAccountKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               // The cast matters: std::isalnum is undefined for a negative char.
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
           });
}

}  // namespace narik::ad_build
