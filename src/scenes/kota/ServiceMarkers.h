#pragma once

namespace narik {

class Engine;
struct KotaRefs;

// A sign floating over the door of each service (food stall, landlady, bank, workshop), in the
// service's colour with its pictogram, bobbing and turned to the camera like the room's wardrobe
// sign, so a player finds where to stand (or ride in) from across the street.
void AddServiceMarkers(Engine& engine, const KotaRefs& refs);

}  // namespace narik
