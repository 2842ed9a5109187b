#include "scenes/kota/StreetTraffic.h"

#include "platform/engine/Engine.h"
#include "scenes/kota/KotaScene.h"
#include "scenes/templates/CarTemplates.h"
#include "traffic/CarSpawner.h"

namespace narik {

StreetTraffic AddStreetTraffic(Engine& engine, const KotaRefs& refs) {
    StreetTraffic traffic;
    GameObject& o = engine.CreateObject("CarSpawner", refs.root ? &refs.root->transform() : nullptr);
    // The pool waits out of sight below the verge until its cars are placed.
    o.transform().SetPosition({6.f, -20.f, -1204.f});
    auto& spawner = o.AddComponent<CarSpawner>();
    spawner.player = refs.player.root;
    spawner.pathVehicles = refs.laneLoops;
    for (CarKind kind : kCarKinds) spawner.carPrefab.push_back(TrafficCarTemplateName(kind));
    traffic.spawner = &spawner;
    return traffic;
}

}  // namespace narik
