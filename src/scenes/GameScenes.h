#pragma once

namespace narik {

class Engine;

// The game's scenes — "MainMenu", "Kota" (the street) and "Rumah" (the rented room) — and the
// templates they make objects from: the motorcycle, the four kinds of car, and a customer and a
// pedestrian for every character of the roster.
void RegisterGameScenes(Engine& engine);

}  // namespace narik
