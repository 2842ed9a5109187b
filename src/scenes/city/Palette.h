/*
 * Holds the fixed colours of walls and roofs, plus a helper that draws one from a list. The site
 * builders also take some walls by index, such as kWalls[5], so reordering the list repaints those
 * buildings.
 */
#pragma once

#include <array>

#include "platform/engine/Random.h"
#include "platform/math/Vec.h"

namespace narik::city::palette {

// Warm, saturated and never muddy: the city's walls and roofs.
inline constexpr std::array<Color, 8> kWalls{
    Color::Hex(0xF3E5C0),  // cream
    Color::Hex(0xA8DCC0),  // mint
    Color::Hex(0xF4A78F),  // salmon
    Color::Hex(0x9FCDEB),  // sky blue
    Color::Hex(0xF6D98B),  // butter yellow
    Color::Hex(0xF5F2EA),  // whitewash
    Color::Hex(0xF7C6C7),  // pale pink
    Color::Hex(0xC9E4A5),  // lime wash
};
inline constexpr std::array<Color, 3> kTiles{Color::Hex(0xC4622D), Color::Hex(0xA94E2A),
                                             Color::Hex(0xD4753A)};
inline constexpr std::array<Color, 3> kTarpaulins{Color::Hex(0x2F6FB5), Color::Hex(0xE2792E),
                                                  Color::Hex(0x3C9A5B)};
inline constexpr Color kConcrete = Color::Hex(0xB9B4AA);
inline constexpr Color kMetalRoof = Color::Hex(0x8FA3AD);
inline constexpr Color kDomeGreen = Color::Hex(0x3F8F6B);
inline constexpr Color kDomeGold = Color::Hex(0xD9A441);
inline constexpr Color kGlassBlue = Color::Hex(0x6FA8C8);
inline constexpr Color kFuelRed = Color::Hex(0xD8362F);

// Needs an integer Range that leaves out its upper bound, since index N would lie past the end.
// The size is part of the draw, so adding a colour can change the picks for existing seeds.
template <std::size_t N>
Color Pick(Random& rng, const std::array<Color, N>& colours) {
    return colours[static_cast<std::size_t>(rng.Range(0, static_cast<int>(N)))];
}

}  // namespace narik::city::palette
