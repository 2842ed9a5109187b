#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace narik {

// The 32 object layers, by index. Physics (collision matrix, query masks) and cameras (what each
// camera draws) both speak in these. Unnamed slots are free for later use.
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

inline constexpr std::array<std::string_view, 32> kNames = {"Default",
                                                            "TransparentFX",
                                                            "Ignore Raycast",
                                                            "",
                                                            "Water",
                                                            "UI",
                                                            "",
                                                            "",
                                                            "Jalanan",
                                                            "Player",
                                                            "Motor",
                                                            "Mobil",
                                                            "NPC",
                                                            "Building",
                                                            "MiniMap",
                                                            "Ragdoll",
                                                            "Trigger",
                                                            "GarisBerhenti",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            "",
                                                            ""};

inline constexpr std::uint32_t kAll = 0xffffffffu;

// -1 for a name that is not a layer.
constexpr int FromName(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}
constexpr std::string_view Name(int layer) {
    return layer >= 0 && layer < 32 ? kNames[static_cast<std::size_t>(layer)] : std::string_view{};
}
constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
// Mask of the named layers; unknown names add nothing.
constexpr std::uint32_t Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto n : names) m |= Bit(FromName(n));
    return m;
}
}  // namespace layers

}  // namespace narik
