#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/engine/Layers.h"
#include "platform/nav/NavAreas.h"

namespace narik {

class Engine;

// The game's object layers, by number, and their names. The engine only knows numbered layers; what
// the stop lines, the map icons and the "Ignore Raycast" objects mean to physics and cameras is set
// by UseGameLayers and by the masks below. Unnamed slots are free for later use.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
inline constexpr int kJalanan = 8;  // road surface and pavements
inline constexpr int kPlayer = 9;
inline constexpr int kMotor = 10;
inline constexpr int kMobil = 11;
inline constexpr int kNPC = 12;
inline constexpr int kBuilding = 13;
inline constexpr int kMiniMap = 14;  // map icons, seen only by the map camera
inline constexpr int kRagdoll = 15;
inline constexpr int kTrigger = 16;
// Stop lines of red traffic lights: solid for nothing, seen only by the traffic cars' sensor rays.
inline constexpr int kGarisBerhenti = 17;

inline constexpr std::array<std::string_view, kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",      "Water", "UI",       "",        "",
    "Jalanan", "Player",        "Motor",          "Mobil", "NPC",   "Building", "MiniMap", "Ragdoll",
    "Trigger", "GarisBerhenti"};

// What a ray cast sees when it names no layers: every layer but "Ignore Raycast" and the stop lines.
inline constexpr std::uint32_t kSeenByRays = ~(Bit(kIgnoreRaycast) | Bit(kGarisBerhenti));
// What a camera that looks at the world draws: every layer but the map icons.
inline constexpr std::uint32_t kSeenByWorldCameras = kAll & ~Bit(kMiniMap);

// -1 for a name that is not a layer.
constexpr int FromName(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}
constexpr std::string_view Name(int layer) {
    return layer >= 0 && layer < kCount ? kNames[static_cast<std::size_t>(layer)] : std::string_view{};
}
// Mask of the named layers; unknown names add nothing.
constexpr std::uint32_t Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto n : names) m |= Bit(FromName(n));
    return m;
}
}  // namespace layers

// The game's navigation areas, numbered after the navigation system's own (Walkable 0, Not Walkable 1,
// Jump 2). Scenes name them on their sources and components ask for them by name, so the index of
// each must stay what it is.
namespace navareas {
inline constexpr int kJalanan = 3;  // road surface and pavements

struct GameArea {
    int index;
    std::string_view name;
};
inline constexpr std::array<GameArea, 1> kGameAreas = {{{kJalanan, "Jalanan"}}};
}  // namespace navareas

// Gives the engine's physics the game's layer rules: stop lines collide with nothing, and ray casts
// that name no layers see `layers::kSeenByRays`; and names the game's areas on the navigation service.
// Each part is a no-op without its service, and once done.
void UseGameLayers(Engine& engine);

}  // namespace narik
