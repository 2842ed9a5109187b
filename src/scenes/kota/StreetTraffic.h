#pragma once

namespace narik {

class CarSpawner;
class Engine;
struct KotaRefs;

// The traffic of the street: the car pool round the player, on the lane loops.
struct StreetTraffic {
    CarSpawner* spawner = nullptr;
};

StreetTraffic AddStreetTraffic(Engine& engine, const KotaRefs& refs);

}  // namespace narik
