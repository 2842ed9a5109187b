#pragma once

#include <vector>

#include "platform/math/Vec.h"

namespace narik {

class Engine;

// The test street's shape: a 300 m street north (+Z) from the start, a right-hand corner into a
// 150 m street east (+X), and a side street to the left at 60 m.
namespace ride_test {
inline constexpr float kRoadWidth = 9.f;
inline constexpr float kMainLength = 300.f;  // z of the corner's centre line
inline constexpr float kEastLength = 150.f;
inline constexpr float kSideStreetZ = 60.f;
inline constexpr Vec3 kMotorcycleStart{1.5f, 0.f, 4.f};
inline constexpr Vec3 kPlayerStart{3.2f, 0.f, 1.2f};
// The centre line of the lane the riders keep to, start to end.
std::vector<Vec3> MainRoute();
}  // namespace ride_test

// "RideTest": the test street with the player, the motorcycle, the camera and the screen controls,
// for riding by hand. "RideTestAuto": the same, with a driver that walks to the motorcycle, gets on
// with the button and rides into the side street on its own (for screenshots and soak runs).
void RegisterRideTestScene(Engine& engine);

}  // namespace narik
