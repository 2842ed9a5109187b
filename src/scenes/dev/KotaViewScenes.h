#pragma once

namespace narik {

class Engine;

// Views of the street for screenshots and soak runs: "KotaNaik" (the driver walks to the scooter,
// gets on and rides along the lane loop nearest the boarding house, the rider's camera behind) and
// "KotaAtas" (the same street seen from above the boarding house), "KotaPersimpangan" (the lit
// crossing nearest the boarding house from above one corner, with the traffic) and "KotaTabrak"
// (beside that crossing, the riderless scooter sent into a pedestrian a second and a half in),
// "KotaPenumpangJauh" (the first order taken at once, its customer waiting about 175 m down the
// lane, the player facing them: the pin far off) and "KotaTanpaPeta" (the street as played, with
// the map camera switched off, to time what the minimap costs).
void RegisterKotaViewScenes(Engine& engine);

}  // namespace narik
