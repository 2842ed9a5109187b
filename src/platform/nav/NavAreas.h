#pragma once

#include <array>
#include <string_view>

namespace narik {

// Named areas of the navigation mesh. The indices are stable: saved scenes and the game's components
// turn them into masks (bit = index), and "Jalanan" must stay 3 whatever areas are added later.
namespace navareas {
inline constexpr int kWalkable = 0;
inline constexpr int kNotWalkable = 1;  // geometry that blocks, never part of the mesh
inline constexpr int kJump = 2;
inline constexpr int kJalanan = 3;  // road surface and pavements
// Areas live in the 16 polygon flag bits, so an area index is below this.
inline constexpr int kMaxAreas = 16;
inline constexpr int kAllAreas = -1;  // mask that accepts every area

inline constexpr std::array<std::string_view, kMaxAreas> kNames = {
    "Walkable", "Not Walkable", "Jump", "Jalanan", "", "", "", "", "", "", "", "", "", "", "", ""};

// -1 for a name that is no area.
constexpr int FromName(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kMaxAreas; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}
constexpr std::string_view Name(int area) {
    return area >= 0 && area < kMaxAreas ? kNames[static_cast<std::size_t>(area)] : std::string_view{};
}
constexpr int Bit(int area) { return area >= 0 && area < kMaxAreas ? (1 << area) : 0; }
}  // namespace navareas

}  // namespace narik
