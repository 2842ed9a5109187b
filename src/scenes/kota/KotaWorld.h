#pragma once

namespace narik {

class Engine;
class LampuKota;
class RainEffect;
class WorldLight;
class WorldTime;
class WorldTimeEvent;
class WorldWeather;
struct KotaRefs;

// Scene settings of the street's clock and weather.
struct KotaWorldSettings {
    float dayLength = 1440.f;   // one in-game minute per second of play: a day in 24 minutes
    int minRainDuration = 90;   // seconds of game time
    int maxRainDuration = 300;  // excluded
    float rainRadius = 24.f;    // metres around the camera
};

struct KotaWorldRefs {
    WorldTime* clock = nullptr;
    WorldLight* light = nullptr;
    WorldTimeEvent* schedules = nullptr;
    WorldWeather* weather = nullptr;
    RainEffect* rain = nullptr;  // inactive until it rains
    LampuKota* cityLights = nullptr;
};

// The street's clock and what follows it: the sun and sky, the city's lamps and lit windows and
// the motorcycle's headlight (on at 18:00, off at 06:00), the parked cars' lamps, and the rain.
KotaWorldRefs AddKotaWorld(Engine& engine, KotaRefs& refs, const KotaWorldSettings& settings = {});

}  // namespace narik
