#pragma once

namespace narik {

class Engine;
class LampuKota;
class WorldLight;
class WorldTime;
struct RumahRefs;

struct RumahWorldRefs {
    WorldTime* clock = nullptr;
    WorldLight* light = nullptr;
    LampuKota* lamps = nullptr;  // the street outside the window after dark
};

// The room keeps the street's clock: the same saved time and pace, so sleeping here and walking out
// through the door keep one time, and the daylight through the window follows it.
RumahWorldRefs AddRumahWorld(Engine& engine, RumahRefs& refs);

}  // namespace narik
