#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

using test::PhysicsTestScene;

// Along +Z from the origin: a trigger at 2, a building at 5, a plain box at 10, and one on the
// "Ignore Raycast" layer at 1.
struct RayScene : PhysicsTestScene {
    RayScene() {
        GameObject& zone = Box("zone", {0, 0, 2}, {1, 1, 1});
        zone.layer = layers::kTrigger;
        zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
        Box("building", {0, 0, 5}, {1, 1, 1}).layer = layers::kBuilding;
        Box("box", {0, 0, 10}, {1, 1, 1});
        Box("hidden", {0, 0, 1}, {0.5f, 0.5f, 0.5f}).layer = layers::kIgnoreRaycast;
    }
    std::string FirstHit(std::uint32_t mask, QueryTriggerInteraction q, Vec3 origin = {}) {
        RaycastHit hit;
        if (!physics.Raycast(origin, Vec3::Forward(), hit, 100.f, mask, q)) return "none";
        return hit.collider->gameObject().name;
    }
};

TEST(PhysicsQueries, ray_casts_honour_layer_masks_and_the_trigger_setting) {
    RayScene s;
    using Q = QueryTriggerInteraction;
    const std::uint32_t noBuilding = physics::kDefaultRaycastLayers & ~layers::Bit(layers::kBuilding);
    EXPECT_EQ(s.FirstHit(physics::kDefaultRaycastLayers, Q::UseGlobal), "zone")
        << "triggers are hit by default";
    EXPECT_EQ(s.FirstHit(physics::kDefaultRaycastLayers, Q::Ignore), "building");
    EXPECT_EQ(s.FirstHit(noBuilding, Q::Ignore), "box");
    EXPECT_EQ(s.FirstHit(layers::kAll, Q::Ignore), "hidden");
    EXPECT_EQ(s.FirstHit(layers::Bit(layers::kMobil), Q::Collide), "none");
    s.physics.queriesHitTriggers = false;
    EXPECT_EQ(s.FirstHit(physics::kDefaultRaycastLayers, Q::UseGlobal), "building");
    // A ray starting inside a collider does not report it.
    EXPECT_EQ(s.FirstHit(physics::kDefaultRaycastLayers, Q::Ignore, {0, 0, 5}), "box");
}

TEST(PhysicsQueries, hit_reports_point_normal_distance_and_all_hits_come_nearest_first) {
    RayScene s;
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, layers::Bit(layers::kBuilding)));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.f, layers::Bit(layers::kBuilding)));
    auto all = s.physics.RaycastAll({0, 0, -1}, {0, 0, 1}, 100.f, layers::kAll);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.collider->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"hidden", "zone", "building", "box"}));
}

TEST(PhysicsQueries, sphere_overlap_finds_exactly_the_colliders_it_touches) {
    PhysicsTestScene s;
    auto sphereAt = [&](const char* name, Vec3 p, float r) {
        GameObject& o = s.engine.CreateObject(name);
        o.transform().SetPosition(p);
        o.AddComponent<SphereCollider>(r);
    };
    sphereAt("inside", {0.2f, 0, 0}, 0.1f);
    sphereAt("touching", {1.4f, 0, 0}, 0.5f);
    // Its box overlaps the query's box, but the two spheres are 1.70 apart for radii 1 + 0.5.
    sphereAt("diagonal", {1.2f, 1.2f, 0}, 0.5f);
    s.Box("rotated", {0, 0, 1.6f}, {1, 1, 1}).transform().SetEulerAngles({0, 45, 0});  // corner at 0.89
    s.Box("far", {5, 0, 0}, {1, 1, 1});
    GameObject& car = s.Box("car", {-1.3f, 0, 0}, {1, 1, 1}, 100.f);
    car.GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject& area = s.Box("area", {0, 0, -30}, {60, 10, 60});
    area.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto found = s.physics.OverlapSphere({0, 0, 0}, 1.f);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject().name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"area", "car", "inside", "rotated", "touching"}));
    auto solids = s.physics.OverlapSphere({0, 0, 0}, 1.f, layers::kAll, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(solids.size(), 4u);
    EXPECT_TRUE(s.physics.OverlapSphere({0, 0, 0}, 1.f, layers::Bit(layers::kMobil)).empty());
}

}  // namespace
}  // namespace narik
