#pragma once

#include "platform/math/Vec.h"
#include "scenes/kota/PhoneUi.h"

namespace narik {

class Engine;

// A small headless-friendly town for the order loop: a 3 × 3 grid of 10 m roads (layer and
// navigation area "Jalanan") 100 m apart around four yards ("Walkable") with a building each, four
// neighbourhoods tagged "Area", the player on the road, the main and map cameras, the customer,
// the destination marker and the driver phone.
namespace order_test {
inline constexpr float kBlock = 100.f;  // road centre to road centre
inline constexpr float kRoadWidth = 10.f;
inline constexpr int kRoads = 3;  // along each axis
inline constexpr Vec3 kPlayerStart{50.f, 0.f, 0.f};
inline constexpr const char* kAreaNames[4] = {"Pasar Baru", "Sukajadi", "Cempaka Putih", "Kampung Melayu"};
}  // namespace order_test

// "OrderTest": the town, for trying the phone by hand. "OrderTestOffer": the same, where a script
// opens the phone, goes online and an order arrives within seconds (for screenshots).
// "OrderTestRoute": as "OrderTestOffer", and the order is accepted and the phone put away, so the
// route shows on the map.
void RegisterOrderTestScene(Engine& engine);
// Builds "OrderTest" into the current scene (tests call this with their own services).
PhoneUi BuildOrderTestScene(Engine& engine);

}  // namespace narik
