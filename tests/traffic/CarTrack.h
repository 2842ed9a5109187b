#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/templates/CarTemplates.h"
#include "traffic/CarAI.h"
#include "traffic/PathVehicles.h"

namespace narik::test {

// A flat headless lot of road with lane loops on it and traffic cars as the street makes them.
struct CarTrack {
    static constexpr float kStep = 0.02f;  // one physics step per frame

    Engine engine{11};
    PhysicsWorld& physics = PhysicsWorld::Install(engine);

    CarTrack() {
        UseGameLayers(engine);
        GameObject& ground = engine.CreateObject("Jalan");
        ground.layer = layers::kJalanan;
        ground.transform().SetPosition({0.f, -0.5f, 0.f});
        ground.AddComponent<BoxCollider>(Vec3{400.f, 1.f, 400.f});
    }

    // A loop whose points are the given positions, each facing the next.
    GameObject& Loop(const std::vector<Vec3>& points, const std::string& name = "Jalur") {
        GameObject& root = engine.CreateObject(name);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec3 to = points[(i + 1) % points.size()] - points[i];
            const float yaw = std::atan2(to.x, to.z) * 57.2957795f;
            GameObject& node = engine.CreateObject("Titik " + std::to_string(i), &root.transform());
            node.transform().SetPositionAndRotation(points[i], Quat::Euler(0, yaw, 0));
        }
        root.AddComponent<PathVehicles>().RebuildNodes();
        return root;
    }

    // A traffic car at `at` facing `yaw`, driving `loop` toward point `node`; started (one frame).
    CarAI& Car(Vec3 at, float yaw, GameObject* loop, int node = 0) {
        GameObject& car = BuildCar(engine, CarKind::Hatchback, Color::White());
        car.transform().SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
        CarAI& driver = EquipTrafficDriver(engine, car, CarKind::Hatchback);
        driver.path = loop;
        driver.currentNode = node;
        Step();
        return driver;
    }

    // A box that is not a road user: a wall or a post.
    GameObject& Wall(Vec3 centre, Vec3 size) {
        GameObject& o = engine.CreateObject("Tembok");
        o.transform().SetPosition(centre);
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    GameObject& Tagged(const std::string& tag, int layer, Vec3 centre, Vec3 size) {
        GameObject& o = Wall(centre, size);
        o.tag = tag;
        o.layer = layer;
        return o;
    }
    GameObject& Pedestrian(Vec3 feet) {
        GameObject& o = engine.CreateObject("Pejalan");
        o.tag = "NPC";
        o.layer = layers::kNPC;
        o.transform().SetPosition(feet);
        o.AddComponent<CapsuleCollider>(0.3f, 1.7f, 1, Vec3{0, 0.85f, 0});
        o.AddComponent<Rigidbody>(60.f).SetIsKinematic(true);
        return o;
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(kStep);
    }
    void Run(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
    bool RunUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += kStep) {
            if (done()) return true;
            Step();
        }
        return done();
    }
};

}  // namespace narik::test
