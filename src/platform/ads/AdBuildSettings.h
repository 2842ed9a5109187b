#pragma once

#include <string>
#include <string_view>

namespace narik::ad_build {

// The advert account and its two ad units are settings of the build (CMake cache values), not
// part of the code. None of them is ever written to the log.
const std::string& AccountKey();
const std::string& InterstitialAdUnit();
const std::string& RewardedAdUnit();

// An account key is 86 letters, digits and underscores.
constexpr std::size_t kAccountKeyLength = 86;
bool IsWellFormedAccountKey(std::string_view key);

}  // namespace narik::ad_build
