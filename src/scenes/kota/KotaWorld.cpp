/*
 * Puts the clock, daylight, city lamps, schedules and weather on one world object and gives them
 * all a pointer to the same WorldTime. The clock is created first because the other helpers need
 * it; the city lights precede the schedules that switch them, and the rain and its sound precede
 * the weather that refers to them. Rain has an object of its own, so it can be inactive while the
 * clock runs on.
 */
#include "scenes/kota/KotaWorld.h"

#include "motorcycle/LampuMotorMalam.h"
#include "motorcycle/NaikMotor.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/render/RainEffect.h"
#include "scenes/data/DaylightGradients.h"
#include "scenes/kota/KotaScene.h"
#include "world/LampuKota.h"
#include "world/LampuMalamMobil.h"
#include "world/WorldLight.h"
#include "world/WorldTime.h"
#include "world/WorldTimeEvent.h"
#include "world/WorldWeather.h"

namespace narik {

namespace {

// Hours of the 24-hour clock. The lamps burn from kDusk through midnight to kDawn, so 18 to 6
// gives twelve hours of light.
constexpr int kDusk = 18;
constexpr int kDawn = 6;

WorldLight& AddDaylight(GameObject& world, KotaRefs& refs, WorldTime& clock) {
    auto& light = world.AddComponent<WorldLight>();
    scenes::DaylightGradients day = scenes::StreetDaylight();
    light.sunLight = refs.sun;
    light.worldTime = &clock;
    light.gradient = std::move(day.sun);
    light.skyboxGradient = std::move(day.sky);
    light.ambientIntensityGradient = std::move(day.ambient);
    return light;
}

LampuKota& AddCityLights(GameObject& world, KotaRefs& refs, WorldTime& clock) {
    auto& lights = world.AddComponent<LampuKota>();
    lights.worldTime = &clock;
    lights.lampuJalan = refs.lampLights;
    // Changing these two materials affects every object drawn with them, so no list of windows or
    // lamp heads is needed.
    lights.lampuMalamMats = {refs.materials.glass, refs.materials.glow};
    return lights;
}

// The motorcycle's lamps and NaikMotor point at each other; the link back is skipped without a
// NaikMotor. A parked car that has no LampuMalamMobil is passed over.
void ConnectLamps(KotaRefs& refs, WorldTime& clock) {
    if (LampuMotorMalam* lamps = refs.motor.lamps) {
        lamps->worldTime = &clock;
        lamps->naikMotor = refs.player.naikMotor;
        if (refs.player.naikMotor) refs.player.naikMotor->lampuMotor = lamps;
    }
    for (GameObject* car : refs.parkedCars)
        if (auto* lamps = car->GetComponent<LampuMalamMobil>()) lamps->worldTime = &clock;
}

WorldTimeEvent& AddSchedules(GameObject& world, WorldTime& clock, LampuKota& city, LampuMotorMalam* motor) {
    auto& events = world.AddComponent<WorldTimeEvent>();
    events.worldTime = &clock;
    Ref<LampuKota> cityRef = city.RefAs<LampuKota>();
    // The callbacks outlive this function, so they capture Refs by value and ask for the object
    // each time they run. With no motorcycle the Ref is empty and its lamp is skipped.
    Ref<LampuMotorMalam> motorRef = motor ? motor->RefAs<LampuMotorMalam>() : Ref<LampuMotorMalam>();
    events.schedules.push_back({kDusk, 0, [cityRef, motorRef] {
                                    if (LampuKota* c = cityRef.get()) c->EnableLampu();
                                    if (LampuMotorMalam* m = motorRef.get()) m->EnableLampu();
                                }});
    events.schedules.push_back({kDawn, 0, [cityRef, motorRef] {
                                    if (LampuKota* c = cityRef.get()) c->DisableLampu();
                                    if (LampuMotorMalam* m = motorRef.get()) m->DisableLampu();
                                }});
    return events;
}

RainEffect& AddRain(Engine& engine, KotaRefs& refs, const KotaWorldSettings& settings) {
    GameObject& rain = engine.CreateObject("Hujan", &refs.root->transform());
    auto& effect = rain.AddComponent<RainEffect>();
    effect.radius = settings.rainRadius;
    // The effect is configured first and the whole object then switched off, so the sound added to
    // it later is off too.
    rain.SetActive(false);
    return effect;
}

AudioSource& AddRainSound(Engine& engine, RainEffect& rain) {
    SoundBank* bank = engine.service<SoundBank>();
    // A sound bank already installed is reused; otherwise one is installed here, so that Find has
    // something to search.
    if (!bank) bank = &SoundBank::Install(engine);
    auto& sound = rain.gameObject().AddComponent<AudioSource>();
    sound.clip = bank->Find("Hujan");
    sound.loop = true;
    // Keeps the loop from starting by itself when the rain object is activated.
    sound.playOnAwake = false;
    return sound;
}

WorldWeather& AddWeather(GameObject& world, WorldTime& clock, RainEffect& rain, AudioSource& sound,
                         const KotaWorldSettings& settings) {
    auto& weather = world.AddComponent<WorldWeather>();
    weather.worldTime = &clock;
    weather.rainManager = &rain;
    weather.suaraHujan = &sound;
    weather.minDuration = settings.minRainDuration;
    weather.maxDuration = settings.maxRainDuration;
    return weather;
}

}  // namespace

KotaWorldRefs AddKotaWorld(Engine& engine, KotaRefs& refs, const KotaWorldSettings& settings) {
    KotaWorldRefs out;
    GameObject& world = engine.CreateObject("Dunia", &refs.root->transform());
    auto& clock = world.AddComponent<WorldTime>();
    clock.dayLength = settings.dayLength;
    out.clock = &clock;
    out.light = &AddDaylight(world, refs, clock);
    out.cityLights = &AddCityLights(world, refs, clock);
    ConnectLamps(refs, clock);
    out.schedules = &AddSchedules(world, clock, *out.cityLights, refs.motor.lamps);
    out.rain = &AddRain(engine, refs, settings);
    // The sound sits on the rain's object and the weather needs both, so out.rain must already be
    // set here.
    out.weather = &AddWeather(world, clock, *out.rain, AddRainSound(engine, *out.rain), settings);
    return out;
}

}  // namespace narik
