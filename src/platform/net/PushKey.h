#pragma once

#include <cstdint>
#include <string>

namespace narik {

// A key for a new child of the cloud database: 20 characters of [-0-9A-Za-z_], the first eight the
// time in milliseconds (so keys sort in the order they were made) and twelve from the system's random
// source (so two devices making one in the same millisecond still differ). Safe in an address as is.
std::string GeneratePushKey();
std::string GeneratePushKey(std::uint64_t millisecondsSinceEpoch);

// True for a key Child() accepts: 1 to 128 characters of [-0-9A-Za-z_].
bool IsValidChildKey(const std::string& key);

}  // namespace narik
