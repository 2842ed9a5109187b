#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace narik {

// `value` + `amount`, held at the limits of a signed 32-bit integer instead of wrapping round: a
// wallet or a counter that reached the top stays there rather than turning negative.
inline int SaturatingAdd(int value, std::int64_t amount) {
    constexpr std::int64_t kLow = std::numeric_limits<int>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
    // amount is clamped first, to the widest step between the limits, so the sum cannot overflow.
    const std::int64_t sum =
        static_cast<std::int64_t>(value) + std::clamp(amount, kLow - kHigh, kHigh - kLow);
    return static_cast<int>(std::clamp(sum, kLow, kHigh));
}

}  // namespace narik
