// One physics step of a city-sized world: a static road mesh of 20,000 triangles, 2,000 building
// boxes, ten cars and a motorcycle driving on wheel colliders, and sixty walking capsules; and ray
// casts over that city, short ones as pedestrians and wheels cast them and long ones across it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "scenes/templates/CarTemplates.h"
#include "traffic/CarAI.h"
#include "traffic/PathVehicles.h"

namespace narik {
namespace {

// Holds a cruising speed on a wide circle, as traffic does.
class CircleDriver : public Component {
  public:
    std::vector<WheelCollider*> steered, driven;
    float torque = 300.f, steer = 8.f, speed = 10.f, roll = 0.f;
    void FixedUpdate() override {
        auto& rb = *GetComponent<Rigidbody>();
        float v = Vec3::Dot(rb.velocity(), transform().forward());
        for (auto* w : steered) w->steerAngle = steer;
        for (auto* w : driven) w->motorTorque = v < speed ? torque : 0.f;
        if (roll != 0.f) {
            Vec3 e = transform().eulerAngles();
            rb.SetRotation(Quat::Euler(e.x, e.y, roll));
            Vec3 f = transform().forward(), w = rb.angularVelocity();
            rb.SetAngularVelocity(w - f * Vec3::Dot(w, f));
        }
    }
};

// Walks back and forth like a pedestrian led by navigation.
class Stroller : public Component {
  public:
    Vec3 origin;
    float phase = 0;
    void FixedUpdate() override {
        phase += time().fixedDeltaTime * 0.3f;
        GetComponent<Rigidbody>()->MovePosition(origin + Vec3{std::sin(phase) * 6.f, 0, 0});
    }
};

struct City {
    Engine engine;
    PhysicsWorld& physics = PhysicsWorld::Install(engine);
    std::vector<Rigidbody*> vehicles;

    // `trafficCars`: the ten cars are the street's own, each driven by its CarAI round a lane loop,
    // instead of the plain circling driver.
    explicit City(bool trafficCars = false) {
        BuildRoadMesh(100, 10.f);  // 1 km square, 20,000 triangles
        for (int i = 0; i < 2000; ++i) {
            GameObject& b = engine.CreateObject("building");
            b.tag = "Building";
            b.layer = layers::kBuilding;
            float x = 30.f + (i % 50) * 19.f, z = 120.f + (i / 50) * 21.f;
            b.transform().SetPosition({x, 4, z});
            b.AddComponent<BoxCollider>(Vec3{8, 8, 8});
        }
        if (trafficCars) {
            GameObject& loop = Loop();
            for (int i = 0; i < 10; ++i) MakeTrafficCar(loop, i);
        } else {
            for (int i = 0; i < 10; ++i) MakeCar({25.f + i * 95.f, 0.6f, 60.f});
        }
        MakeMotorcycle({480, 0.55f, 50});
        for (int i = 0; i < 60; ++i) {
            GameObject& p = engine.CreateObject("npc");
            p.tag = "NPC";
            p.layer = layers::kNPC;
            Vec3 at{26.f + (i % 30) * 32.f, 1.f, 26.f + (i / 30) * 460.f};
            p.transform().SetPosition(at);
            p.AddComponent<CapsuleCollider>(0.3f, 1.8f);
            p.AddComponent<Rigidbody>(70.f).SetIsKinematic(true);
            p.AddComponent<Stroller>().origin = at;
        }
        for (int i = 0; i < 150; ++i) engine.Frame(Time::kFixedDeltaTime);  // settle and get rolling
    }

    void BuildRoadMesh(int cells, float size) {
        std::vector<Vec3> v;
        std::vector<std::uint32_t> idx;
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x) v.push_back({x * size, 0, z * size});
        auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x)
                idx.insert(idx.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1),
                                       at(x + 1, z + 1)});
        GameObject& road = engine.CreateObject("road");
        road.layer = layers::kJalanan;
        road.AddComponent<MeshCollider>(std::move(v), std::move(idx));
    }

    WheelCollider& Wheel(GameObject& body, Vec3 local, float radius, float travel) {
        GameObject& w = engine.CreateObject("wheel", &body.transform());
        w.transform().SetLocalPosition(local);
        auto& wheel = w.AddComponent<WheelCollider>();
        wheel.radius = radius;
        wheel.suspensionDistance = travel;
        return wheel;
    }

    void MakeCar(Vec3 at) {
        GameObject& car = engine.CreateObject("car");
        car.tag = "Mobil";
        car.layer = layers::kMobil;
        car.transform().SetPosition(at);
        car.AddComponent<BoxCollider>(Vec3{1.8f, 0.6f, 4.f}, Vec3{0, 0.4f, 0});
        vehicles.push_back(&car.AddComponent<Rigidbody>(1200.f));
        vehicles.back()->SetCenterOfMass({});
        auto& driver = car.AddComponent<CircleDriver>();
        for (Vec3 p :
             {Vec3{-0.8f, 0, 1.3f}, Vec3{0.8f, 0, 1.3f}, Vec3{-0.8f, 0, -1.3f}, Vec3{0.8f, 0, -1.3f}}) {
            WheelCollider& w = Wheel(car, p, 0.35f, 0.3f);
            if (p.z > 0) driver.steered.push_back(&w), driver.driven.push_back(&w);
        }
    }

    // A long ring along the south of the map, points 15 m apart as the city's lanes have them.
    GameObject& Loop() {
        GameObject& root = engine.CreateObject("Jalur");
        std::vector<Vec3> points;
        for (float x = 20.f; x <= 980.f; x += 15.f) points.push_back({x, 0.f, 60.f});
        for (float x = 980.f; x >= 20.f; x -= 15.f) points.push_back({x, 0.f, 90.f});
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec3 to = points[(i + 1) % points.size()] - points[i];
            GameObject& node = engine.CreateObject("Titik", &root.transform());
            node.transform().SetPositionAndRotation(points[i],
                                                    Quat::Euler(0, std::atan2(to.x, to.z) * 57.29578f, 0));
        }
        root.AddComponent<PathVehicles>().RebuildNodes();
        return root;
    }

    void MakeTrafficCar(GameObject& loop, int i) {
        GameObject& car =
            BuildCar(engine, kCarKinds[static_cast<std::size_t>(i) % kCarKinds.size()], Color::White());
        const auto& nodes = loop.GetComponent<PathVehicles>()->nodes;
        const int at = i * 6;
        car.transform().SetPositionAndRotation(nodes[static_cast<std::size_t>(at)]->transform().position(),
                                               nodes[static_cast<std::size_t>(at)]->transform().rotation());
        CarAI& driver =
            EquipTrafficDriver(engine, car, kCarKinds[static_cast<std::size_t>(i) % kCarKinds.size()]);
        driver.path = &loop;
        driver.currentNode = at + 1;
        vehicles.push_back(car.GetComponent<Rigidbody>());
    }

    void MakeMotorcycle(Vec3 at) {
        GameObject& bike = engine.CreateObject("motor");
        bike.tag = "Motor";
        bike.layer = layers::kMotor;
        bike.transform().SetPosition(at);
        bike.AddComponent<CapsuleCollider>(0.25f, 1.6f, 2, Vec3{0, 0.45f, 0});
        vehicles.push_back(&bike.AddComponent<Rigidbody>(180.f));
        auto& driver = bike.AddComponent<CircleDriver>();
        driver.torque = 60.f;
        driver.speed = 12.f;
        driver.steer = 2.f;
        driver.roll = -20.f;
        WheelCollider& front = Wheel(bike, {0, 0, 0.7f}, 0.3f, 0.2f);
        WheelCollider& rear = Wheel(bike, {0, 0, -0.7f}, 0.3f, 0.2f);
        front.suspensionSpring = rear.suspensionSpring = {20000.f, 2000.f, 0.5f};
        driver.steered.push_back(&front);
        driver.driven.push_back(&rear);
    }
};

void BM_PhysicsStepOfACity(benchmark::State& state) {
    const bool traffic = state.range(0) != 0;
    auto city = std::make_unique<City>(traffic);
    int steps = 0;
    for (auto _ : state) {
        city->engine.Frame(Time::kFixedDeltaTime);  // exactly one physics step per frame
        if (++steps == 3000) {
            state.PauseTiming();
            city = std::make_unique<City>(traffic);  // keep the traffic on the map
            steps = 0;
            state.ResumeTiming();
        }
    }
    // Shows the traffic really drives (about its cruising speed) and stands on its wheels.
    float speed = 0, lowest = 1e9f;
    for (Rigidbody* v : city->vehicles) {
        speed += v->velocity().Length() / city->vehicles.size();
        lowest = std::min(lowest, v->transform().up().y);
    }
    state.counters["objects"] = city->physics.objectCount();
    state.counters["vehicle_speed"] = speed;
    state.counters["lowest_up_y"] = lowest;
}
// 0: ten cars circling on plain drivers; 1: ten traffic cars driven by their CarAI along a loop.
BENCHMARK(BM_PhysicsStepOfACity)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

struct Ray {
    Vec3 origin, direction;
};

// Rays at pedestrian and bumper height from anywhere in the city, in any level direction, with one in
// four cast straight down like a wheel's.
std::vector<Ray> CityRays(int count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> across(0.f, 1000.f), height(0.3f, 1.5f), turn(0.f, 6.2831853f);
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        Vec3 origin{across(rng), height(rng), across(rng)};
        float a = turn(rng);
        rays.push_back({origin, i % 4 == 3 ? Vec3{0, -1, 0} : Vec3{std::sin(a), 0, std::cos(a)}});
    }
    return rays;
}

// state.range(0): ray length in metres; state.range(1): 1 = Bullet's narrowphase for every shape (the
// reference the exact shape tests replace).
void BM_RaycastsOverACity(benchmark::State& state) {
    static auto city = std::make_unique<City>();
    const float length = static_cast<float>(state.range(0));
    const bool bullet = state.range(1) != 0;
    const auto rays = CityRays(length > 10 ? 1000 : 10000, 7);
    auto& scene = city->physics.scene();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : rays) {
            RaycastHit hit;
            bool found = bullet ? scene.queries().RaycastWithBulletShapes(r.origin, r.direction, length,
                                                                          layers::kSeenByRays, false, &hit)
                                : scene.queries().Raycast(r.origin, r.direction, length, layers::kSeenByRays,
                                                          false, &hit);
            hits += found;
        }
    }
    state.counters["rays"] = static_cast<double>(rays.size());
    state.counters["hits"] = hits;
    state.counters["seconds_per_ray"] =
        benchmark::Counter(static_cast<double>(rays.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastsOverACity)
    ->ArgNames({"metres", "bullet"})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace narik
