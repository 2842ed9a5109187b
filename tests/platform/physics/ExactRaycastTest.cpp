#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

// The engine gives layers no meaning: these are plain numbers.
constexpr int kZoneLayer = 16;
constexpr int kTowerLayer = 13;
constexpr int kEmptyLayer = 11;  // nothing stands on it

using test::PhysicsTestScene;

// A row of shapes along +X, one every 10 m, their centres 1 m up; rays mostly travel along +Z toward
// them from z = -5. Ray casts answer boxes, spheres and capsules with exact tests. Bullet's own
// narrowphase, kept as the reference, iterates until it is within 1 cm of the surface: it must name
// the same collider wherever a ray clears every other surface by more than that, and report the hit
// at most 1 cm short of the exact one.
struct ShapeRow : PhysicsTestScene {
    ShapeRow() {
        Box("crate", {0, 1, 0}, {2, 1, 2});
        GameObject& tilted = Box("tilted", {10, 1, 0}, {2, 1, 3});
        tilted.transform().SetRotation(Quat::Euler(10, 30, 5));
        Object("ball", {20, 1, 0}).AddComponent<SphereCollider>(0.7f);
        Object("pole", {30, 1, 0}).AddComponent<CapsuleCollider>(0.3f, 1.8f);
        GameObject& log = Object("log", {40, 1, 0});
        log.transform().SetRotation(Quat::Euler(0, 20, 0));
        log.AddComponent<CapsuleCollider>(0.4f, 3.f, 0);
        // A kinematic body whose shape is a compound: a box and a sphere on child objects.
        GameObject& cart = Object("cart", {50, 1, 0});
        cart.AddComponent<Rigidbody>(100.f).SetIsKinematic(true);
        Object("cart_box", {50, 1, 0}, &cart).AddComponent<BoxCollider>(Vec3{1, 1, 1});
        Object("cart_ball", {50, 1, 2}, &cart).AddComponent<SphereCollider>(0.5f);
        // A ramp mesh rising toward +Z: two triangles from z = -1 (y = 0) to z = 1 (y = 2).
        Object("ramp", {60, 0, 0})
            .AddComponent<MeshCollider>(std::vector<Vec3>{{-1, 0, -1}, {1, 0, -1}, {-1, 2, 1}, {1, 2, 1}},
                                        std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3});
        GameObject& zone = Box("zone", {70, 1, 0}, {2, 2, 2});
        zone.layer = kZoneLayer;
        zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
        Box("tower", {70, 1, 4}, {2, 2, 2}).layer = kTowerLayer;
        Run(0.1f);
    }
    GameObject& Object(std::string name, Vec3 at, GameObject* parent = nullptr) {
        GameObject& o = engine.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
        o.transform().SetPosition(at);
        return o;
    }
};

struct RayCase {
    const char* what;
    Vec3 origin, direction;
    float maxDistance;
    const char* expected;   // name of the object hit, or "none"
    float distance = -1.f;  // known from the geometry, when it is simple
    std::uint32_t mask = layers::kAll;
    bool triggers = true;
};

const std::vector<RayCase> kCases = {
    {"box face head on", {0, 1, -5}, {0, 0, 1}, 20, "crate", 4.f},
    {"box from below", {0.3f, -3, 0.2f}, {0, 1, 0}, 20, "crate", 3.5f},
    {"box too far", {0, 1, -5}, {0, 0, 1}, 3.9f, "none"},
    {"box slanted", {-3, 1.2f, -2.5f}, {1, 0, 1}, 20, "crate", 2.f * 1.41421356f},
    {"parallel to the top face, 3 cm above", {5, 1.53f, 0}, {-1, 0, 0}, 20, "none"},
    {"parallel to the top face, 3 cm below", {5, 1.47f, 0}, {-1, 0, 0}, 20, "crate", 4.f},
    {"from inside the box", {0, 1, 0}, {0, 0, 1}, 20, "none"},
    {"from inside the box toward the next", {0.5f, 1, 0}, {1, 0, 0}, 20, "tilted"},
    {"rotated box head on", {10, 1, -5}, {0, 0, 1}, 20, "tilted"},
    {"rotated box slanted", {7, 2.5f, -4}, {3, -1.5f, 4}, 20, "tilted"},
    {"rotated box from above", {10.4f, 5, 0.3f}, {0, -1, 0}, 20, "tilted"},
    {"sphere head on", {20, 1, -5}, {0, 0, 1}, 20, "ball", 4.3f},
    {"sphere off centre", {20.5f, 1, -5}, {0, 0, 1}, 20, "ball"},
    {"sphere passing 3 cm wide", {20.73f, 1, -5}, {0, 0, 1}, 20, "none"},
    {"from inside the sphere", {20, 1, 0}, {1, 0, 0}, 5, "none"},
    {"capsule side", {30, 1, -5}, {0, 0, 1}, 20, "pole", 4.7f},
    {"capsule top cap", {30, 5, 0}, {0, -1, 0}, 20, "pole", 3.1f},
    {"capsule cap corner", {30.2f, 5, 0.1f}, {0, -1, 0}, 20, "pole"},
    {"capsule slanted", {28, 3, -3}, {2, -2, 3}, 20, "pole"},
    {"from inside the capsule", {30, 1.5f, 0}, {0, 0, 1}, 20, "none"},
    {"from inside the capsule toward the next", {30, 1, 0.1f}, {1, 0, 0}, 20, "log"},
    {"lying rotated capsule", {39, 1, -5}, {0, 0, 1}, 20, "log"},
    {"from inside the lying capsule", {40, 1, 0}, {0.9396926f, 0, 0.3420201f}, 20, "none"},
    {"compound box child", {50, 1, -5}, {0, 0, 1}, 20, "cart_box", 4.5f},
    {"compound sphere child", {50, 1, 6}, {0, 0, -1}, 20, "cart_ball", 3.5f},
    {"from inside a compound child", {50, 1, 0}, {0, 0, 1}, 20, "cart_ball", 1.5f},
    {"mesh front face", {60, 1, -5}, {0, 0, 1}, 20, "ramp", 5.f},
    {"mesh back face is not hit", {60, 1, 5}, {0, 0, -1}, 20, "none"},
    {"mesh from above", {60.2f, 5, 0.5f}, {0, -1, 0}, 20, "ramp", 3.5f},
    {"trigger when triggers count", {70, 1, -5}, {0, 0, 1}, 20, "zone", 4.f},
    {"trigger skipped otherwise", {70, 1, -5}, {0, 0, 1}, 20, "tower", 8.f, layers::kAll, false},
    {"masked layer skipped", {70, 1, 10}, {0, 0, -1}, 20, "zone", 9.f, ~layers::Bit(kTowerLayer)},
    {"nothing on the mask", {0, 1, -5}, {0, 0, 1}, 20, "none", -1.f, layers::Bit(kEmptyLayer)},
};

std::string Name(bool hit, const RaycastHit& h) { return hit ? h.collider->gameObject().name : "none"; }

TEST(ExactRaycast, shapes_answer_as_bullet_and_as_their_geometry_does) {
    ShapeRow s;
    auto& scene = s.physics.scene();
    for (const RayCase& c : kCases) {
        SCOPED_TRACE(c.what);
        RaycastHit exact, reference;
        bool hitExact =
            scene.queries().Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers, &exact);
        bool hitReference = scene.queries().RaycastWithBulletShapes(c.origin, c.direction, c.maxDistance,
                                                                    c.mask, c.triggers, &reference);
        EXPECT_EQ(Name(hitExact, exact), c.expected);
        EXPECT_EQ(Name(hitReference, reference), c.expected) << "the reference disagrees";
        if (!hitExact || !hitReference) continue;
        EXPECT_NEAR(exact.distance, reference.distance + 0.0045f, 0.0055f);
        EXPECT_GT(Vec3::Dot(exact.normal, reference.normal), 0.99f);
        if (c.distance >= 0) {
            EXPECT_NEAR(exact.distance, c.distance, 1e-4f);
        }
        EXPECT_NEAR(exact.normal.Length(), 1.f, 1e-5f);
        EXPECT_LT(Vec3::Dot(exact.normal, c.direction), 0.f) << "the normal faces the ray";
        EXPECT_EQ(exact.rigidbody(), reference.rigidbody());
        // The point lies on the surface and the normal points out of it: a point just outside along
        // the normal has the hit point as its closest point on the collider.
        if (c.expected != std::string("ramp")) {
            Vec3 outside = exact.point + exact.normal * 0.01f;
            EXPECT_LT((exact.collider->ClosestPoint(outside) - exact.point).Length(), 2e-4f);
        }
    }
}

TEST(ExactRaycast, all_hits_match_bullet_nearest_first) {
    ShapeRow s;
    auto& scene = s.physics.scene();
    struct AllCase {
        Vec3 origin, direction;
        bool triggers;
    };
    for (const AllCase& c :
         {AllCase{{-5, 1, 0.1f}, {1, 0, 0}, true}, AllCase{{-5, 1.2f, 0.2f}, {1, 0, 0}, false},
          AllCase{{50, 1, -5}, {0, 0, 1}, true}, AllCase{{70, 1, -5}, {0, 0, 1}, true}}) {
        auto exact = scene.queries().RaycastAll(c.origin, c.direction, 200.f, layers::kAll, c.triggers);
        auto reference = scene.queries().RaycastAllWithBulletShapes(c.origin, c.direction, 200.f,
                                                                    layers::kAll, c.triggers);
        ASSERT_EQ(exact.size(), reference.size());
        ASSERT_GE(exact.size(), 2u);
        for (std::size_t i = 0; i < exact.size(); ++i) {
            EXPECT_EQ(exact[i].collider, reference[i].collider) << i;
            EXPECT_NEAR(exact[i].distance, reference[i].distance + 0.0045f, 0.0055f) << i;
            if (i > 0) {
                EXPECT_LE(exact[i - 1].distance, exact[i].distance);
            }
        }
    }
}

TEST(ExactRaycast, ignored_body_and_requester_are_not_hit) {
    ShapeRow s;
    auto& scene = s.physics.scene();
    GameObject* cart = s.engine.Find("cart");
    ASSERT_NE(cart, nullptr);
    RaycastHit hit;
    ASSERT_TRUE(scene.queries().Raycast({50, 1, -5}, {0, 0, 1}, 20, layers::kAll, true, &hit));
    EXPECT_FALSE(scene.queries().Raycast({50, 1, -5}, {0, 0, 1}, 20, layers::kAll, true, &hit,
                                         cart->GetComponent<Rigidbody>()));
    Collider* crate = s.engine.Find("crate")->GetComponent<Collider>();
    EXPECT_FALSE(
        scene.queries().Raycast({0, 1, -5}, {0, 0, 1}, 20, layers::kAll, true, &hit, nullptr, crate));
}

}  // namespace
}  // namespace narik
