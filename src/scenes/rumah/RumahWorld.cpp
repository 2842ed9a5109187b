#include "scenes/rumah/RumahWorld.h"

#include "platform/engine/Engine.h"
#include "scenes/data/DaylightGradients.h"
#include "scenes/kota/KotaWorld.h"
#include "scenes/rumah/RumahScene.h"
#include "world/LampuKota.h"
#include "world/WorldLight.h"
#include "world/WorldTime.h"

namespace narik {

RumahWorldRefs AddRumahWorld(Engine& engine, RumahRefs& refs) {
    RumahWorldRefs out;
    GameObject& world = engine.CreateObject("Dunia", &refs.root->transform());
    auto& clock = world.AddComponent<WorldTime>();
    clock.dayLength = KotaWorldSettings{}.dayLength;  // one pace of time in every scene
    out.clock = &clock;
    auto& light = world.AddComponent<WorldLight>();
    scenes::DaylightGradients day = scenes::WindowDaylight();
    light.sunLight = refs.windowLight;
    light.moveSun = false;
    light.windowMaterial = refs.windowGlass;
    light.worldTime = &clock;
    light.gradient = std::move(day.sun);
    light.skyboxGradient = std::move(day.sky);
    light.ambientIntensityGradient = std::move(day.ambient);
    out.light = &light;
    // The street outside lights up at dusk and goes dark at dawn, also over a night slept through.
    auto& lamps = world.AddComponent<LampuKota>();
    lamps.worldTime = &clock;
    lamps.lampuMalamMats = {refs.streetWindows};
    out.lamps = &lamps;
    LampuKota* l = &lamps;
    clock.WorldTimeChanged.Subscribe([l](WorldTime&, TimeSpan) { l->CekLampuMalam(); });
    return out;
}

}  // namespace narik
