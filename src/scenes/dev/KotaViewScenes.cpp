#include "scenes/dev/KotaViewScenes.h"

#include <limits>
#include <vector>

#include "bot/RideAutopilot.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/FreeLookCamera.h"
#include "scenes/kota/KotaScene.h"
#include "world/WorldTime.h"
#include "world/WorldWeather.h"

namespace narik {

namespace {

struct LaneStart {
    const city::LaneLoop* loop = nullptr;
    std::size_t index = 0;
};

// The lane point nearest `from`.
LaneStart NearestLanePoint(const city::CityLayout& city, Vec3 from) {
    const city::LaneLoop* best = nullptr;
    std::size_t bestIndex = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& loop : city.laneLoops)
        for (std::size_t i = 0; i < loop.points.size(); ++i)
            if (float d = Vec3::Distance(loop.points[i].position, from); d < bestDistance) {
                bestDistance = d;
                best = &loop;
                bestIndex = i;
            }
    return {best, bestIndex};
}

// The points after the start, following its loop.
std::vector<Vec3> RouteFrom(const LaneStart& start, int count) {
    std::vector<Vec3> route;
    if (!start.loop) return route;
    const auto& points = start.loop->points;
    for (int k = 1; k <= count; ++k)
        route.push_back(points[(start.index + static_cast<std::size_t>(k)) % points.size()].position);
    return route;
}

// Brings the street's next rain to the clock's first minute, so a look at the rain need not wait for
// the random hour.
class RainFromTheStart : public Component {
  public:
    WorldWeather* weather = nullptr;
    WorldTime* clock = nullptr;
    void Start() override {
        // Both have started: the clock has loaded and the weather has drawn its own time.
        const TimeSpan first = clock->currentTime + TimeSpan::FromMinutes(1);
        weather->hourRain = first.Hours();
        weather->minuteRain = first.Minutes();
        weather->intensityRain = 0.9f;
    }
};

KotaRefs Ride(Engine& engine) {
    KotaRefs refs = BuildKota(engine);
    BuildKotaNavMesh(engine, CollectKotaNavGeometry(engine));
    auto& pilot = engine.CreateObject("Autopilot").AddComponent<RideAutopilot>();
    pilot.player = refs.playerTransform;
    pilot.motor = &refs.motor.root->transform();
    pilot.motorBody = refs.motor.body;
    pilot.naikMotor = refs.player.naikMotor;
    pilot.naikButton = refs.controls.naikButton;
    pilot.turunButton = refs.controls.turunButton;
    // The scooter waits on the lane itself, pointing along it, with the driver beside it.
    const LaneStart start = NearestLanePoint(*refs.layout, refs.motor.root->transform().position());
    if (start.loop) {
        const city::LanePoint& p = start.loop->points[start.index];
        const Quat heading = Quat::Euler(0, p.yaw, 0);
        refs.motor.root->transform().SetPositionAndRotation(p.position, heading);
        refs.playerTransform->SetPositionAndRotation(p.position + heading * Vec3{-1.6f, 0, -0.5f}, heading);
        refs.controls.rig->xAxis.value = p.yaw;
        refs.controls.rig->Snap();
    }
    pilot.route = RouteFrom(start, 60);
    return refs;
}

void RideInRain(Engine& engine) {
    KotaRefs refs = Ride(engine);
    auto& rain = engine.CreateObject("HujanSekarang").AddComponent<RainFromTheStart>();
    rain.weather = refs.world.weather;
    rain.clock = refs.world.clock;
}

void Above(Engine& engine) {
    KotaRefs refs = BuildKota(engine);
    FreeLookCamera& rig = *refs.controls.rig;
    rig.SetEnabled(false);
    const Vec3 start = refs.playerTransform->position();
    rig.transform().SetPosition(start + Vec3{-70.f, 75.f, -70.f});
    rig.transform().LookAt(start + Vec3{10.f, 0, 10.f});
}

}  // namespace

void RegisterKotaViewScenes(Engine& engine) {
    engine.RegisterScene("KotaNaik", [](Engine& e) { Ride(e); });
    engine.RegisterScene("KotaNaikHujan", RideInRain);
    engine.RegisterScene("KotaAtas", Above);
}

}  // namespace narik
