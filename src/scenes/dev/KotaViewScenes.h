#pragma once

namespace narik {

class Engine;

// Views of the street for screenshots and soak runs: "KotaNaik" (the driver walks to the scooter,
// gets on and rides along the lane loop nearest the boarding house, the rider's camera behind) and
// "KotaAtas" (the same street seen from above the boarding house).
void RegisterKotaViewScenes(Engine& engine);

}  // namespace narik
