#include "scenes/dev/KotaViewScenes.h"

#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "bot/RideAutopilot.h"
#include "map/MinimapRefresh.h"
#include "orders/Kiv_OrderManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/ui/Button.h"
#include "scenes/GameScenes.h"
#include "scenes/data/CustomerRoster.h"
#include "scenes/kota/KotaLoading.h"
#include "scenes/kota/KotaScene.h"
#include "scenes/kota/StreetTraffic.h"
#include "traffic/NPCRagdoll.h"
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

// Sends the riderless scooter into a pedestrian from a set time on, keeping it aimed at them until
// they fall.
class TabrakPejalan : public Component {
  public:
    Rigidbody* motorBody = nullptr;
    NPCRagdoll* target = nullptr;
    float at = 1.5f;
    float speed = 12.f;
    void FixedUpdate() override {
        if (time().time < at || !motorBody || !target || target->fallen()) return;
        Vec3 to = target->transform().position() - motorBody->position();
        to.y = 0.f;
        motorBody->SetVelocity(to.Normalized() * speed + Vec3{0.f, motorBody->velocity().y, 0.f});
    }
};

// The lit crossing nearest the boarding house, with the traffic round it; the player stands on its
// corner. `closeUp`: a pedestrian on the road by the corner, and the scooter sent into them.
void Crossing(Engine& engine, bool closeUp) {
    KotaRefs refs = BuildKota(engine);
    BuildKotaNavMesh(engine, CollectKotaNavGeometry(engine));
    const city::CityLayout& city = *refs.layout;
    const Vec3 home = refs.playerTransform->position();
    const city::Crossing* best = nullptr;
    for (const auto& c : city.crossings)
        if (c.hasLights && (!best || (c.centre - Vec2{home.x, home.z}).Length() <
                                         (best->centre - Vec2{home.x, home.z}).Length()))
            best = &c;
    if (!best) return;
    const Vec3 centre{best->centre.x, 0.f, best->centre.y};
    refs.playerTransform->SetPosition(centre + Vec3{-14.f, 0.15f, -14.f});
    if (!closeUp) AddStreetTraffic(engine, refs);
    FreeLookCamera& rig = *refs.controls.rig;
    rig.SetEnabled(false);
    if (!closeUp) {
        refs.motor.root->transform().SetPosition(centre + Vec3{-16.f, 0.15f, -14.f});
        // Above the south arm, looking in over the crossing.
        rig.transform().SetPosition(centre + Vec3{-3.f, 9.f, -30.f});
        rig.transform().LookAt(centre + Vec3{0.f, 0.f, 4.f});
        return;
    }
    // On the south arm's carriageway, clear of the crossing.
    const Vec3 walker = centre + Vec3{1.5f, 0.02f, -24.f};
    GameObject* pejalan = engine.Instantiate(scenes::PedestrianTemplateName(1), walker);
    const Vec3 start = walker + Vec3{0.f, 0.f, -14.f};
    refs.motor.root->transform().SetPositionAndRotation(start, Quat::Identity());
    auto& tabrak = engine.CreateObject("TabrakPejalan").AddComponent<TabrakPejalan>();
    tabrak.motorBody = refs.motor.body;
    tabrak.target = pejalan ? pejalan->GetComponent<NPCRagdoll>() : nullptr;
    rig.transform().SetPosition(walker + Vec3{-5.f, 2.2f, -4.f});
    rig.transform().LookAt(walker + Vec3{0.f, 0.6f, 1.f});
}

// The first order taken at once, its customer then moved to the lane point `metres` off (straight
// line) that lies nearest the middle of the camera's view: the pin over a customer far down the street.
class FarCustomer : public Component {
  public:
    Kiv_OrderManager* orders = nullptr;
    FreeLookCamera* rig = nullptr;
    std::shared_ptr<const city::CityLayout> city;
    float metres = 175.f;
    float slack = 15.f;  // metres either way
    void Update() override {
        if (done_ || !orders || !city || !rig || ++frames_ < 3) return;
        done_ = true;
        if (!orders->statusAplikasi) orders->TombolStatusAplikasi();
        orders->DapatOrderan();
        if (GameObject* accept = engine().Find("TombolTerima"))
            if (auto* button = accept->GetComponent<Button>()) button->onClick.Invoke();
        const Transform* player = rig->follow();
        if (!player || !orders->customer) return;
        const Vec3 from = player->position();
        Vec3 ahead = rig->transform().forward();
        ahead = Vec3{ahead.x, 0.f, ahead.z}.Normalized();
        float best = -2.f;
        for (const auto& loop : city->laneLoops)
            for (const auto& point : loop.points) {
                const Vec3 to = point.position - from;
                const float d = Vec3{to.x, 0.f, to.z}.Length();
                if (std::fabs(d - metres) > slack) continue;
                const float facing = Vec3::Dot(Vec3{to.x, 0.f, to.z} / d, ahead);
                if (facing <= best) continue;
                best = facing;
                orders->customer->transform().SetPosition(point.position);
            }
    }

  private:
    bool done_ = false;
    int frames_ = 0;
};

void FarCustomerScene(Engine& engine) {
    KotaRefs refs = BuildKota(engine);
    BuildKotaNavMesh(engine, CollectKotaNavGeometry(engine));
    AddKotaScreens(engine, refs);
    auto& far = engine.CreateObject("PenumpangJauh").AddComponent<FarCustomer>();
    far.orders = engine.FindObjectOfType<Kiv_OrderManager>(true);
    far.rig = refs.controls.rig;
    far.city = refs.layout;
}

// The street as it is played, with the map camera switched off: the yardstick for what drawing the
// minimap costs a frame.
void WithoutMapCamera(Engine& engine) {
    std::any none;
    KotaRefs refs = BuildPreparedKota(engine, none);
    AddKotaScreens(engine, refs);
    AddStreetTraffic(engine, refs);
    if (auto* refresh = engine.FindObjectOfType<MinimapRefresh>()) refresh->SetEnabled(false);
    if (refs.miniMapCamera) refs.miniMapCamera->SetEnabled(false);
}

}  // namespace

void RegisterKotaViewScenes(Engine& engine) {
    engine.RegisterScene("KotaTanpaPeta", WithoutMapCamera);
    engine.RegisterScene("KotaPenumpangJauh", FarCustomerScene);
    engine.RegisterScene("KotaNaik", [](Engine& e) { Ride(e); });
    engine.RegisterScene("KotaNaikHujan", RideInRain);
    engine.RegisterScene("KotaAtas", Above);
    engine.RegisterScene("KotaPersimpangan", [](Engine& e) { Crossing(e, false); });
    engine.RegisterScene("KotaTabrak", [](Engine& e) { Crossing(e, true); });
}

}  // namespace narik
