#pragma once

#include "platform/math/Vec.h"

namespace narik::ui {

// The map's own flat palette, as a navigation app draws a city: pale land and blocks, light
// building footprints, green parks, white streets with grey kerbs and pale yellow avenues (the city has no
// water), so that the blue route and the bright pins stand out on it.
inline constexpr Color kMapOutside = Color::Hex(0xD6D1C6);
inline constexpr Color kMapLand = Color::Hex(0xE4DFD4);
inline constexpr Color kMapBlock = Color::Hex(0xEAE5DB);
inline constexpr Color kMapBuilding = Color::Hex(0xD5CCBD);
inline constexpr Color kMapPark = Color::Hex(0xBFE3B0);
inline constexpr Color kMapPlaza = Color::Hex(0xE6E1D8);
inline constexpr Color kMapPavement = Color::Hex(0xB9B2A5);
inline constexpr Color kMapStreet = Color::Hex(0xFFFFFF);
inline constexpr Color kMapAvenue = Color::Hex(0xFFDF85);

// Icons of the places, each kind its own colour, white pictogram, white ring, dark edge.
inline constexpr Color kMapIconEdge = Color::Hex(0x24323A);
inline constexpr Color kMapMotor = Color::Hex(0x1F8A7A);
inline constexpr Color kMapHome = Color::Hex(0x7A4FB5);
inline constexpr Color kMapFuel = Color::Hex(0xE0473C);
inline constexpr Color kMapKos = Color::Hex(0xC2478A);
inline constexpr Color kMapWarteg = Color::Hex(0xEF8A17);
inline constexpr Color kMapBengkel = Color::Hex(0x4F6D8A);
inline constexpr Color kMapBank = Color::Hex(0x1D5FA8);
// The rider's arrow, the waiting customer's pin and the destination's.
inline constexpr Color kMapRider = Color::Hex(0x13605A);
inline constexpr Color kMapCustomer = Color::Hex(0xF5A524);
inline constexpr Color kMapDestination = Color::Hex(0x1E9E5A);

}  // namespace narik::ui
