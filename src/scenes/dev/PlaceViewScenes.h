#pragma once

namespace narik {

class Engine;

// Views of the game's places for screenshots and scripted presses of their buttons:
// "KotaSPBU", the street as the game builds it with the driver riding into the first filling
// station, its panel up a second after the start (`--press TombolIsi@3`); and "RumahKasur", the room
// with the player standing at the bed, the sleep button showing (`--press TombolTidur@1`); and
// "RumahLemari", the room with the player at the wardrobe (`--press TombolGantiBaju@1`).
void RegisterPlaceViewScenes(Engine& engine);

}  // namespace narik
