#pragma once

#include <array>
#include <string>
#include <string_view>

namespace narik {

// Areas of the navigation mesh, by index. The navigation system's own areas are below; a game names
// the others on its NavMesh (NavAreaNames). The indices are stable: saved scenes and the game's
// components turn them into masks (bit = index).
namespace navareas {
inline constexpr int kWalkable = 0;
inline constexpr int kNotWalkable = 1;  // geometry that blocks, never part of the mesh
inline constexpr int kJump = 2;
inline constexpr int kBuiltInCount = 3;  // the first index a game may name
// Areas live in the 16 polygon flag bits, so an area index is below this.
inline constexpr int kMaxAreas = 16;
inline constexpr int kAllAreas = -1;  // mask that accepts every area

constexpr int Bit(int area) { return area >= 0 && area < kMaxAreas ? (1 << area) : 0; }
}  // namespace navareas

// The names of the navigation areas: the built-in ones from the start, the game's once it names them.
class NavAreaNames {
  public:
    NavAreaNames();
    // Names a game area. False, changing nothing, for a built-in or out-of-range index, an empty name
    // or one another area has.
    bool Set(int area, std::string_view name);
    // -1 for a name that is no area.
    int FromName(std::string_view name) const;
    // Empty for an unnamed or out-of-range area.
    std::string_view Name(int area) const;

  private:
    std::array<std::string, navareas::kMaxAreas> names_;
};

}  // namespace narik
