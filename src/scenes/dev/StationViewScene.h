#pragma once

namespace narik {

class Engine;

// "KotaSPBU": the street as the game builds it, with the driver already riding into the first
// filling station, so the station's panel is up a second after the start (for screenshots and for
// scripted presses of its buttons: `--press TombolIsi@3`).
void RegisterStationViewScene(Engine& engine);

}  // namespace narik
