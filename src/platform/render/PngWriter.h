#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace narik {

// Writes RGBA rows (top row first) as a PNG, creating missing parent directories.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace narik
