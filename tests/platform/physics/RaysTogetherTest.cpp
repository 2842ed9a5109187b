/*
 * Compares rays cast as a group with the same rays cast one at a time, using the single cast as
 * the reference. One test throws random groups of four at a crowded random yard and demands
 * identical results; the other uses three walls and checks that an ordered fan stops at its first
 * hitting ray. Both turn hits into collider names, with "none" for a miss, so a failure message
 * says what was seen.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

using detail::RayAnswer;
using detail::RaySpec;
using test::PhysicsTestScene;

constexpr int kOtherLayer = 12;

// A yard of random boxes, balls and poles, some of them triggers, some on another layer, a few on
// moving bodies, packed closely enough that a few short rays cross several of them.
struct Yard : PhysicsTestScene {
    // Plain pointers into the scene's components, kept so that rays can name a body to ignore or a
    // collider as requester. The ground is in neither list.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;

    Yard() {
        Ground();
        // A fixed seed repeats the same yard on every run of a build. All properties draw from
        // this one sequence, so adding or moving a draw changes everything generated after it.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> across(-15.f, 15.f), size(0.2f, 2.f), height(0.f, 2.f),
            turn(0.f, 360.f), unit(0.f, 1.f);
        for (int i = 0; i < 160; ++i) {
            GameObject& o = engine.CreateObject("thing" + std::to_string(i));
            // Tilts by up to 36 degrees about X and turns freely about Y, so few faces line up
            // with the axes.
            o.transform().SetPositionAndRotation({across(rng), height(rng), across(rng)},
                                                 Quat::Euler(turn(rng) * 0.1f, turn(rng), 0));
            Collider* c;
            // Cycles through box, sphere and capsule: 54, 53 and 53 of the 160. Sphere radii run
            // from 0.1 to 1, capsule radii from 0.06 to 0.6.
            switch (i % 3) {
                case 0:
                    c = &o.AddComponent<BoxCollider>(Vec3{size(rng), size(rng), size(rng)});
                    break;
                case 1:
                    c = &o.AddComponent<SphereCollider>(size(rng) * 0.5f);
                    break;
                default:
                    c = &o.AddComponent<CapsuleCollider>(size(rng) * 0.3f, size(rng) * 2.f);
                    break;
            }
            if (unit(rng) < 0.15f) c->SetIsTrigger(true);
            if (unit(rng) < 0.2f) o.layer = kOtherLayer;
            // Gives 16 of the things a body. Since 10 and 3 share no factor, all three shapes get
            // some. Kinematic bodies are not moved by gravity or contacts, so the yard keeps its
            // layout while it runs.
            if (i % 10 == 0) {
                auto& rb = o.AddComponent<Rigidbody>(50.f);
                rb.SetIsKinematic(true);
                bodies.push_back(&rb);
            }
            colliders.push_back(c);
        }
        Run(0.1f);
    }
};

// Reads the collider only when something was found, so a hit left unfilled by a miss is never
// followed.
std::string Name(bool found, const RaycastHit& h) { return found ? h.collider->gameObject().name : "none"; }

// Every ray cast together with its neighbours gets exactly the answer it gets cast alone: the same
// collider, distance, point and normal, whatever its length, mask, trigger rule, ignored body or
// requester; a ray of no length or no direction finds nothing.
TEST(RaysTogether, each_ray_is_answered_as_a_cast_alone_would_be) {
    Yard yard;
    auto& queries = yard.physics.scene().queries();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-14.f, 14.f), near(-2.5f, 2.5f), height(0.f, 3.f),
        component(-1.f, 1.f), length(0.f, 6.f), unit(0.f, 1.f);
    // Both outcomes are counted so that the comparison cannot pass merely because nearly all of
    // the 1600 rays miss, or nearly all hit.
    int hits = 0, misses = 0;
    for (int group = 0; group < 400; ++group) {
        const Vec3 centre{across(rng), height(rng), across(rng)};
        std::array<RaySpec, 4> rays;
        for (RaySpec& r : rays) {
            // The four origins stay within 2.5 m of a shared centre sideways and 0.75 m in height,
            // which makes the rays true neighbours.
            r.origin = centre + Vec3{near(rng), near(rng) * 0.3f, near(rng)};
            // Left unnormalised on purpose of coverage: both kinds of cast receive the same raw
            // vector and must treat its length alike.
            r.direction = {component(rng), component(rng), component(rng)};
            r.maxDistance = length(rng);
            r.mask = unit(rng) < 0.3f ? ~layers::Bit(kOtherLayer) : layers::kAll;
            r.hitTriggers = unit(rng) < 0.5f;
            // About one ray in five ignores a body. Rays of one group that do so share the same
            // one, as the index depends on the group alone.
            if (unit(rng) < 0.2f) r.ignoreBody = yard.bodies[group % yard.bodies.size()];
            if (unit(rng) < 0.2f) r.requester = yard.colliders[group % yard.colliders.size()];
        }
        // Eight groups get a ray without direction and eight others a ray without length. Their
        // three neighbours stay ordinary, so a degenerate ray must not disturb the rest of its
        // group.
        if (group % 50 == 0) rays[1].direction = {};
        if (group % 50 == 1) rays[2].maxDistance = 0.f;
        std::array<RayAnswer, 4> together;
        ASSERT_EQ(queries.RaycastTogether(rays.data(), 4, together.data(), false), 4);
        for (int i = 0; i < 4; ++i) {
            const RaySpec& r = rays[static_cast<std::size_t>(i)];
            const RayAnswer& answer = together[static_cast<std::size_t>(i)];
            RaycastHit alone;
            const bool found = queries.Raycast(r.origin, r.direction, r.maxDistance, r.mask, r.hitTriggers,
                                               &alone, r.ignoreBody, r.requester);
            SCOPED_TRACE("group " + std::to_string(group) + " ray " + std::to_string(i));
            // Asserts rather than expects, because the fields below can only be compared once both
            // casts agree on whether and what they hit.
            ASSERT_EQ(Name(answer.found, answer.hit), Name(found, alone));
            (found ? hits : misses) += 1;
            if (!found) continue;
            // Exact equality, with no tolerance: casting together may not change even the
            // rounding.
            EXPECT_EQ(answer.hit.distance, alone.distance);
            EXPECT_EQ(answer.hit.point, alone.point);
            EXPECT_EQ(answer.hit.normal, alone.normal);
        }
    }
    // The yard is dense enough for both answers to be common.
    EXPECT_GT(hits, 300);
    EXPECT_GT(misses, 300);
}

// A sensor fan: the rays are cast in the order given and the first that hits decides.
TEST(RaysTogether, a_fan_reports_its_first_hitting_ray) {
    PhysicsTestScene s;
    s.Box("right wall", {2, 1, 2}, {2, 2, 2});
    s.Box("ahead wall", {0, 1, 4}, {1, 2, 1});
    s.Box("far left wall", {-6, 1, 6}, {1, 2, 1});
    s.Run(0.1f);
    const Vec3 right = Vec3{1, 0, 1}.Normalized(), ahead{0, 0, 1}, left = Vec3{-1, 0, 1}.Normalized();
    struct FanCase {
        const char* what;
        std::vector<Vec3> directions;
        float length;
        // Index into directions of the ray that decides, or -1 when none hits.
        int first;
        const char* seen;
    };
    // From (0, 1, 0) the right wall is about 1.41 away, the ahead wall 3.5 and the far left wall
    // about 7.8. In the second case the left ray falls short at length 5 and the ahead ray wins,
    // although the right ray would hit something nearer: order decides, not distance.
    const std::vector<FanCase> cases = {
        {"right ray first", {right, ahead, left}, 5.f, 0, "right wall"},
        {"centre ray when the right one is clear", {left, ahead, right}, 5.f, 1, "ahead wall"},
        {"too short for anything", {right, ahead, left}, 1.f, -1, "none"},
        {"only the last ray reaches", {ahead * -1.f, right * -1.f, left}, 9.f, 2, "far left wall"},
        {"no rays", {}, 5.f, -1, "none"},
    };
    for (const FanCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const int first = s.physics.RaycastFirst({0, 1, 0}, c.directions, hit, c.length);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(Name(first >= 0, hit), c.seen);
        if (first < 0) continue;
        RaycastHit alone;
        ASSERT_TRUE(
            s.physics.Raycast({0, 1, 0}, c.directions[static_cast<std::size_t>(first)], alone, c.length));
        // The winner must also match a single cast along its own direction, so the fan changes
        // only which ray is reported.
        EXPECT_EQ(hit.collider, alone.collider);
        EXPECT_EQ(hit.distance, alone.distance);
    }
}

}  // namespace
}  // namespace narik
