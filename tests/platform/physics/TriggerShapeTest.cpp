/*
 * Checks when a trigger box counts another shape as overlapping, mostly by placing a probe a
 * millimetre either side of contact. A scene holds the trigger cube and its event log; a test adds
 * a probe, gives it a collider and runs a single fixed step, after which the log tells whether an
 * enter arrived. Later tests move bodies with child colliders in and out, to check which object is
 * named in each event and who hears it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

using test::EventLog;
using test::PhysicsTestScene;

// A 2 m trigger cube at the origin, and a kinematic probe placed around it for one step.
struct ZoneScene : PhysicsTestScene {
    // Declared before zoneLog because members are initialised in order and the log is added to
    // this object.
    GameObject& zone = engine.CreateObject("zone");
    EventLog& zoneLog = zone.AddComponent<EventLog>();
    ZoneScene() { zone.AddComponent<BoxCollider>(Vec3{2, 2, 2}).SetIsTrigger(true); }
    // Returns an object with a body but no shape; the caller adds the collider before stepping.
    // Being kinematic, it stays exactly where it was put, which a millimetre test needs.
    GameObject& Probe(Vec3 position, Quat rotation) {
        GameObject& probe = engine.CreateObject("probe");
        probe.transform().SetPositionAndRotation(position, rotation);
        probe.AddComponent<Rigidbody>(1.f).SetIsKinematic(true);
        return probe;
    }
    // Advances the scene by one step, then looks at the whole log. The count must be exactly 1, so
    // a repeated enter fails as much as a missing one.
    bool Entered(const std::string& name) {
        Run(Time::kFixedDeltaTime);
        return zoneLog.Count("TriggerEnter:" + name) == 1;
    }
};

struct ProbeCase {
    const char* what;
    float gap;  // metres between the surfaces, negative when they overlap
};
// The sign of the gap is the expected answer: an enter must come for the negative one only.
const ProbeCase kGaps[] = {{"a millimetre apart", 1e-3f}, {"a millimetre into each other", -1e-3f}};

TEST(PhysicsTriggerShapes, rotated_boxes_overlap_from_the_moment_a_corner_crosses) {
    const float s3 = std::sqrt(3.f);
    const Vec3 diagonal = Vec3{1, 1, 1} / s3;
    for (const ProbeCase& c : kGaps) {
        SCOPED_TRACE(c.what);
        {
            // Turned a quarter about Y: an edge of the 1 m box points at the zone's face.
            ZoneScene s;
            // The turned box reaches half its face diagonal, about 0.707, toward the zone. With
            // its centre at 1.707 plus the gap, its edge stands at 1 plus the gap, against the
            // face at 1.
            s.Probe({1.f + 0.5f * std::sqrt(2.f) + c.gap, 0.3f, 0}, Quat::Euler(0, 45, 0))
                .AddComponent<BoxCollider>(Vec3{1, 1, 1});
            EXPECT_EQ(s.Entered("probe"), c.gap < 0) << "edge against face";
        }
        {
            // Turned about the cube's diagonal: corner to corner, touching nowhere else.
            ZoneScene s;
            // Turning about the diagonal leaves the corner on it in place. That corner is half of
            // √3, about 0.866, from the box's centre, so it faces the zone's corner across just
            // the gap.
            s.Probe(Vec3{1, 1, 1} + diagonal * (0.5f * s3 + c.gap), Quat::AngleAxis(30, diagonal))
                .AddComponent<BoxCollider>(Vec3{1, 1, 1});
            EXPECT_EQ(s.Entered("probe"), c.gap < 0) << "corner against corner";
        }
    }
}

TEST(PhysicsTriggerShapes, capsules_meet_a_box_at_its_faces_and_across_it) {
    const float r = 0.3f;
    for (const ProbeCase& c : kGaps) {
        SCOPED_TRACE(c.what);
        struct Pose {
            const char* what;
            Vec3 position;
            Quat rotation;
        };
        // The height of 2 includes the caps: the third pose puts the centre 1 m plus the gap below
        // the bottom face, so the cap's tip is what nearly touches.
        const Pose poses[] = {
            {"standing beside a face", {1 + r + c.gap, 0.2f, 0.4f}, Quat::Identity()},
            {"lying over the top", {0.3f, 1 + r + c.gap, 0}, Quat::Euler(0, 30, 90)},
            {"end cap under the bottom", {0.5f, -1 - 1.f - c.gap, -0.5f}, Quat::Identity()},
        };
        for (const Pose& p : poses) {
            SCOPED_TRACE(p.what);
            ZoneScene s;
            s.Probe(p.position, p.rotation).AddComponent<CapsuleCollider>(r, 2.f);
            EXPECT_EQ(s.Entered("probe"), c.gap < 0);
        }
    }
    ZoneScene s;
    // Reaches 3 m each way from a centre inside a cube that extends only 1 m, so the overlap has
    // to be found along the middle and not at the caps.
    s.Probe({0.2f, 0.1f, 0}, Quat::Euler(0, 20, 0)).AddComponent<CapsuleCollider>(r, 6.f, 2);
    EXPECT_TRUE(s.Entered("probe")) << "a capsule through the box with both ends outside";
}

// Spheres and capsules see a box the way their solid contacts do: its edges rounded by its
// collision margin (4 cm here), while two boxes meet at their sharp edges.
TEST(PhysicsTriggerShapes, round_shapes_meet_a_box_edge_rounded_by_its_margin) {
    const float r = 0.3f, margin = 0.04f;
    const float sharp = r / std::sqrt(2.f);                        // offset touching the sharp edge
    // The rounding is centred a margin inside both faces. Contact comes when the centres are r +
    // margin = 0.34 apart, or 0.2404 along each axis; taking off the margin gives 0.2004 outside
    // the face, against 0.2121 for the sharp edge.
    const float rounded = (r + margin) / std::sqrt(2.f) - margin;  // offset touching the rounded one
    struct Case {
        float offset;
        bool overlaps;
    };
    // The first offset, 0.2111, would overlap a sharp edge but must not count here. The other two
    // bracket the rounded contact within a millimetre.
    const Case cases[] = {{sharp - 1e-3f, false}, {rounded - 1e-3f, true}, {rounded + 1e-3f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        ZoneScene s;
        // The capsule's straight part covers heights -0.2 to 0.2, so its side meets the upright
        // edge rather than a cap.
        s.Probe({1 + c.offset, 0, 1 + c.offset}, Quat::Identity()).AddComponent<CapsuleCollider>(r, 1.f);
        EXPECT_EQ(s.Entered("probe"), c.overlaps);
        ZoneScene t;
        t.Probe({1 + c.offset, 0.2f, 1 + c.offset}, Quat::Identity()).AddComponent<SphereCollider>(r);
        EXPECT_EQ(t.Entered("probe"), c.overlaps);
    }
}

TEST(PhysicsTriggerShapes, compound_children_inside_a_trigger_are_reported_as_themselves) {
    ZoneScene s;
    // With the car at 2.2, the front box's near corner is at about z = 0.64, inside the zone's
    // face at 1, and the rear one's at about 2.6.
    GameObject& car = s.Probe({0, 0, 2.2f}, Quat::Euler(0, 10, 0));
    EventLog& carLog = car.AddComponent<EventLog>();
    // The children carry colliders but no bodies of their own, so they belong to the car's body.
    auto child = [&](const char* name, Vec3 at) -> GameObject& {
        GameObject& o = s.engine.CreateObject(name, &car.transform());
        o.transform().SetLocalPosition(at);
        o.AddComponent<BoxCollider>(Vec3{1, 1, 1});
        return o;
    };
    child("front", {0, 0, -1});
    GameObject& rear = child("rear", {0, 0, 1});
    EventLog& rearLog = rear.AddComponent<EventLog>();
    EXPECT_TRUE(s.Entered("front"));
    EXPECT_EQ(s.zoneLog.Count("TriggerEnter:rear"), 0) << "the rear box is still outside";
    EXPECT_EQ(carLog.Count("TriggerEnter:zone"), 1) << "the body hears its child's overlap";
    // Keeps the turn and brings the rear box's near corner to about 0.91, while the front box
    // stays inside.
    car.transform().SetPosition({0, 0, 0.5f});
    EXPECT_TRUE(s.Entered("rear"));
    EXPECT_EQ(rearLog.Count("TriggerEnter:zone"), 1);
    // Two steps have run, and the first brought the enter; a stay comes only from the step after.
    EXPECT_EQ(s.zoneLog.Count("TriggerStay:front"), 1);
    // Clears both boxes in one move, so both exits are due in the same step.
    car.transform().SetPosition({0, 0, 5});
    s.Run(Time::kFixedDeltaTime);
    EXPECT_EQ(s.zoneLog.Count("TriggerExit:front"), 1);
    EXPECT_EQ(s.zoneLog.Count("TriggerExit:rear"), 1);
}

TEST(PhysicsTriggerShapes, trigger_on_a_body_finds_another_bodys_children_but_not_its_own) {
    PhysicsTestScene s;
    GameObject& bike = s.engine.CreateObject("bike");
    bike.AddComponent<Rigidbody>(1.f).SetIsKinematic(true);
    bike.AddComponent<CapsuleCollider>(0.3f, 2.f, 2);
    GameObject& reach = s.engine.CreateObject("reach", &bike.transform());
    reach.AddComponent<BoxCollider>(Vec3{2, 2, 3}).SetIsTrigger(true);
    EventLog& reachLog = reach.AddComponent<EventLog>();
    GameObject& cart = s.engine.CreateObject("cart");
    // Turned 30 degrees, the crate reaches about 0.34 sideways, to x = 0.86, inside the trigger's
    // side at 1.
    cart.transform().SetPositionAndRotation({1.2f, 0, 0}, Quat::Euler(0, 0, 30));
    cart.AddComponent<Rigidbody>(1.f).SetIsKinematic(true);
    GameObject& crate = s.engine.CreateObject("crate", &cart.transform());
    crate.AddComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    s.Run(Time::kFixedDeltaTime);
    EXPECT_EQ(reachLog.Count("TriggerEnter:crate"), 1);
    EXPECT_EQ(reachLog.Count("TriggerEnter:bike"), 0) << "its own body is no pair";
    // The crate's near side is now at about 1.56, clear of the trigger.
    cart.transform().SetPosition({1.9f, 0, 0});
    s.Run(0.1f);
    EXPECT_EQ(reachLog.Count("TriggerExit:crate"), 1);
}

}  // namespace
}  // namespace narik
