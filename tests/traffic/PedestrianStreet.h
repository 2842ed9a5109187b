#pragma once

#include <functional>
#include <string>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/HumanoidBuilder.h"
#include "scenes/templates/PedestrianTemplate.h"
#include "tests/support/Play.h"

namespace narik::test {

// A small headless street: road boxes on the "Jalanan" layer that are also the navigation mesh's
// "Jalanan" area, a yard beside them, and pedestrian templates "Pejalan_0".."Pejalan_2".
struct PedestrianStreet {
    static constexpr float kFrame = 1.f / 60.f;
    // Centre of the street cross, away from the world origin (which a failed search answers with).
    static constexpr Vec3 kCentre{100.f, 0.f, 100.f};
    static constexpr float kHalfLength = 70.f;
    static constexpr float kRoadWidth = 4.f;

    Engine engine{7};
    PhysicsWorld& physics = PhysicsWorld::Install(engine);
    NavMesh& nav = InstallNavigation(engine);

    PedestrianStreet() {
        UseGameLayers(engine);
        // Two crossing roads and a third one, a dead end, east of the cross.
        Road("RoadNS", kCentre, {kRoadWidth, 0.5f, kHalfLength * 2});
        Road("RoadEW", kCentre, {kHalfLength * 2, 0.5f, kRoadWidth});
        GameObject& yard = engine.CreateObject("Yard");
        yard.transform().SetPosition(kCentre + Vec3{20.f, -0.25f, 20.f});
        yard.AddComponent<BoxCollider>(Vec3{20.f, 0.5f, 20.f});
        yard.AddComponent<NavMeshSource>(Vec3{20.f, 0.5f, 20.f}, "Walkable");
        NavMeshBuildSettings settings;
        settings.cellSize = 0.2f;
        settings.tileSize = 64;
        built = nav.Build(NavMeshBuilder::CollectSources(engine), settings);
        for (int i = 0; i < 3; ++i) {
            const Gender gender = i % 2 ? Gender::FEMALE : Gender::MALE;
            engine.RegisterTemplate("Pejalan_" + std::to_string(i), [i, gender](Engine& e) -> GameObject& {
                HumanoidLook look;
                look.shirt = Color::Hex(i == 0 ? 0x2f9e6e : i == 1 ? 0xe85d75 : 0x2e86de);
                GameObject& figure = BuildHumanoid(e, "Pejalan_" + std::to_string(i), look);
                EquipPedestrian(e, figure, gender);
                return figure;
            });
        }
    }

    void Road(const std::string& name, Vec3 centre, Vec3 size) {
        GameObject& road = engine.CreateObject(name);
        road.layer = layers::kJalanan;
        road.transform().SetPosition(centre + Vec3{0, -0.25f, 0});
        road.AddComponent<BoxCollider>(size);
        road.AddComponent<NavMeshSource>(size, "Jalanan");
    }

    // True when the point lies on one of the two roads (with a margin).
    static bool OnRoad(Vec3 p, float margin = 0.3f) {
        const float dx = std::abs(p.x - kCentre.x), dz = std::abs(p.z - kCentre.z);
        const float half = kRoadWidth * 0.5f + margin;
        return (dx <= half && dz <= kHalfLength + margin) || (dz <= half && dx <= kHalfLength + margin);
    }

    // A parked car as the street has them: a box on a kinematic body, the root tagged "Mobil".
    GameObject& Car(Vec3 position, Vec3 size = {1.6f, 1.5f, 1.6f}, float yaw = 0.f) {
        GameObject& car = engine.CreateObject("Mobil");
        car.tag = "Mobil";
        car.layer = layers::kMobil;
        car.transform().SetPositionAndRotation(position + Vec3{0, size.y * 0.5f, 0}, Quat::Euler(0, yaw, 0));
        car.AddComponent<BoxCollider>(size);
        car.AddComponent<Rigidbody>(1200.f).SetIsKinematic(true);
        return car;
    }

    void Run(float seconds) { RunSeconds(engine, seconds, kFrame); }
    // Runs until `done` holds or `limit` seconds pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        return test::RunUntil(engine, done, limit, kFrame);
    }

    bool built = false;
};

}  // namespace narik::test
