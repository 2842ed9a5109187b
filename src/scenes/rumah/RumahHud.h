#pragma once

namespace narik {

class Engine;
struct RumahRefs;

// What the street's HUD gives the player that the room keeps too: the money card at the top left
// and the pause button (with its panel: resume, settings, main menu) at the top right.
void AddRumahHud(Engine& engine, const RumahRefs& refs);

}  // namespace narik
