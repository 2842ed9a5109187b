#pragma once

namespace narik {

class Engine;
struct KotaRefs;
struct RumahRefs;

// The game's scenes — "MainMenu", "Kota" (the street) and "Rumah" (the rented room) — and the
// templates they make objects from: the motorcycle, the four kinds of car, and a customer and a
// pedestrian for every character of the roster. Gives the engine the game's layer rules first.
void RegisterGameScenes(Engine& engine);

// What the street has on top of the city and the player: the phone with the order loop, the HUD,
// the filling station's screens and the people on the pavements.
void AddKotaScreens(Engine& engine, const KotaRefs& refs);

// The room as the game loads it: the bed and sleep, the wardrobe, the door back to the street, the
// HUD and the shell.
RumahRefs BuildGameRumah(Engine& engine);

}  // namespace narik
