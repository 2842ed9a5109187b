/*
 * Checks what ray casts and sphere overlaps find in small hand-placed scenes. The ray tests line
 * objects up on one axis and compare the names that come back, so each change of mask, trigger
 * rule or origin should move the answer to a predictable neighbour. The overlap test places shapes
 * just inside or just outside a query sphere instead. No test here steps the scene between placing
 * objects and querying them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

using test::PhysicsTestScene;

// The engine gives layers no meaning: these are plain numbers.
constexpr int kZoneLayer = 16;
constexpr int kBuildingLayer = 13;
constexpr int kHiddenLayer = 2;
constexpr int kEmptyLayer = 11;  // nothing stands on it
// Every layer except the hidden one, so the box at 1 does not mask what lies behind it.
constexpr std::uint32_t kUnhidden = ~layers::Bit(kHiddenLayer);

// Along +Z from the origin: a trigger at 2, a building at 5, a plain box at 10, and one on a layer
// the rays below mostly leave out at 1.
struct RayScene : PhysicsTestScene {
    RayScene() {
        GameObject& zone = Box("zone", {0, 0, 2}, {1, 1, 1});
        zone.layer = kZoneLayer;
        zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
        Box("building", {0, 0, 5}, {1, 1, 1}).layer = kBuildingLayer;
        Box("box", {0, 0, 10}, {1, 1, 1});
        Box("hidden", {0, 0, 1}, {0.5f, 0.5f, 0.5f}).layer = kHiddenLayer;
    }
    // Casts 100 units along +Z and reduces the result to a name. The hit is read only after a
    // successful cast; a miss gives "none".
    std::string FirstHit(std::uint32_t mask, QueryTriggerInteraction q, Vec3 origin = {}) {
        RaycastHit hit;
        if (!physics.Raycast(origin, Vec3::Forward(), hit, 100.f, mask, q)) return "none";
        return hit.collider->gameObject().name;
    }
};

TEST(PhysicsQueries, ray_casts_honour_layer_masks_and_the_trigger_setting) {
    RayScene s;
    using Q = QueryTriggerInteraction;
    // Drops the building as well as the hidden box, so with triggers ignored the plain box at 10
    // is the nearest one left.
    const std::uint32_t noBuilding = kUnhidden & ~layers::Bit(kBuildingLayer);
    EXPECT_EQ(s.FirstHit(kUnhidden, Q::UseGlobal), "zone") << "triggers are hit by default";
    EXPECT_EQ(s.FirstHit(kUnhidden, Q::Ignore), "building");
    EXPECT_EQ(s.FirstHit(noBuilding, Q::Ignore), "box");
    EXPECT_EQ(s.FirstHit(layers::kAll, Q::Ignore), "hidden");
    EXPECT_EQ(s.FirstHit(layers::Bit(kEmptyLayer), Q::Collide), "none");
    // UseGlobal follows this flag, so the same call that found the zone at 2 now passes through it
    // to the building.
    s.physics.queriesHitTriggers = false;
    EXPECT_EQ(s.FirstHit(kUnhidden, Q::UseGlobal), "building");
    // A ray starting inside a collider does not report it.
    EXPECT_EQ(s.FirstHit(kUnhidden, Q::Ignore, {0, 0, 5}), "box");
}

TEST(PhysicsQueries, a_ray_given_no_mask_sees_the_worlds_default_query_mask) {
    RayScene s;
    RaycastHit hit;
    auto firstWithoutMask = [&](Vec3 origin) {
        return s.physics.Raycast(origin, Vec3::Forward(), hit, 100.f) ? hit.collider->gameObject().name
                                                                      : "none";
    };
    auto allWithoutMask = [&] {
        std::vector<std::string> names;
        for (auto& h : s.physics.RaycastAll({0, 0, -1}, Vec3::Forward(), 100.f))
            names.push_back(h.collider->gameObject().name);
        return names;
    };
    EXPECT_EQ(firstWithoutMask({}), "hidden") << "every layer until told otherwise";
    // The zone is left out here by its layer, not by its trigger flag: queriesHitTriggers is
    // untouched in this test.
    s.physics.defaultQueryMask = kUnhidden & ~layers::Bit(kZoneLayer);
    EXPECT_EQ(firstWithoutMask({}), "building");
    EXPECT_TRUE(s.physics.Raycast({}, Vec3::Forward(), 100.f)) << "the overload without a hit";
    // Starting at -1 changes nothing about the filter: the hidden box and the zone are still
    // crossed, but the default mask removes both.
    EXPECT_EQ(allWithoutMask(), (std::vector<std::string>{"building", "box"}));
    // A mask given explicitly still wins over the default.
    EXPECT_EQ(s.FirstHit(layers::kAll, QueryTriggerInteraction::Ignore), "hidden");
    s.physics.defaultQueryMask = layers::Bit(kEmptyLayer);
    EXPECT_FALSE(s.physics.Raycast({}, Vec3::Forward(), 100.f));
    EXPECT_TRUE(allWithoutMask().empty());
}

TEST(PhysicsQueries, hit_reports_point_normal_distance_and_all_hits_come_nearest_first) {
    RayScene s;
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, layers::Bit(kBuildingLayer)));
    // The building is 1 deep and centred at 5, so its near face is at 4.5, and its normal points
    // back at the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    // Same ray cut to length 4, which ends 0.5 short of that face.
    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.f, layers::Bit(kBuildingLayer)));
    auto all = s.physics.RaycastAll({0, 0, -1}, {0, 0, 1}, 100.f, layers::kAll);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.collider->gameObject().name);
    // The scene creates its objects as zone, building, box, hidden, so this order can only come
    // from sorting by distance.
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
    // Its near side is at 1.4 - 0.5 = 0.9, just within the query radius of 1.
    sphereAt("touching", {1.4f, 0, 0}, 0.5f);
    // Its box overlaps the query's box, but the two spheres are 1.70 apart for radii 1 + 0.5.
    sphereAt("diagonal", {1.2f, 1.2f, 0}, 0.5f);
    s.Box("rotated", {0, 0, 1.6f}, {1, 1, 1}).transform().SetEulerAngles({0, 45, 0});  // corner at 0.89
    s.Box("far", {5, 0, 0}, {1, 1, 1});
    // Has a mass and so a body; its near face is at -1.3 + 0.5 = -0.8, within reach.
    GameObject& car = s.Box("car", {-1.3f, 0, 0}, {1, 1, 1}, 100.f);
    car.GetComponent<Rigidbody>()->SetUseGravity(false);
    // Spans z from -60 to 0, so its front face cuts through the middle of the query sphere even
    // though its centre is 30 away.
    GameObject& area = s.Box("area", {0, 0, -30}, {60, 10, 60});
    area.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto found = s.physics.OverlapSphere({0, 0, 0}, 1.f);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject().name);
    // Sorted so that the test does not depend on the order in which overlaps are returned.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"area", "car", "inside", "rotated", "touching"}));
    auto solids = s.physics.OverlapSphere({0, 0, 0}, 1.f, layers::kAll, QueryTriggerInteraction::Ignore);
    // The five names above less the area, which is the one trigger among them.
    EXPECT_EQ(solids.size(), 4u);
    EXPECT_TRUE(s.physics.OverlapSphere({0, 0, 0}, 1.f, layers::Bit(kEmptyLayer)).empty());
}

}  // namespace
}  // namespace narik
