/*
 * Pins down the rotation conventions and the behaviour of the transform tree that game code builds
 * on. The first group fixes the sign and order of the Euler angles, with y up and z forward. The
 * second sets world poses under moved, turned and scaled parents and reads them back, and also
 * covers reparenting, cycles and lookup by name. A last test covers the small angle and stepping
 * helpers.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace narik {
namespace {

// Compares each axis within a tolerance, because rotations through sines and cosines rarely give
// exact zeros and ones.
void ExpectVec(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(EulerConvention, positive_yaw_turns_forward_to_the_right_and_pitch_looks_down) {
    ExpectVec(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectVec(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectVec(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
}

TEST(EulerConvention, roll_then_pitch_then_yaw) {
    // The rightmost factor acts first: roll by 10 about forward, then pitch by 20 about right,
    // then yaw by 30 about up. Euler takes the same angles in x, y, z order.
    Quat composed = Quat::AngleAxis(30, Vec3::Up()) * Quat::AngleAxis(20, Vec3::Right()) *
                    Quat::AngleAxis(10, Vec3::Forward());
    Quat euler = Quat::Euler(20, 30, 10);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(Quat::Dot(composed, euler)), 1.f, 1e-6f);
}

TEST(EulerConvention, euler_angles_read_back_in_0_to_360) {
    struct Case {
        Vec3 in, out;
    };
    // Each component must fall in 0 to 360 with 360 itself left out, so -10 reads back as 350. The
    // cases avoid a pitch of 90, where yaw and roll can no longer be told apart.
    for (Case c :
         {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, 0, 0}, {350, 0, 0}}, Case{{0, -90, 0}, {0, 270, 0}},
          Case{{0, 0, -5}, {0, 0, 355}}, Case{{45, 200, 300}, {45, 200, 300}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        Vec3 e = Quat::Euler(c.in).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.f);
            EXPECT_LT(e[i], 360.f);
            // Compared as an angle and not as a number, since a result of 359.999 is a good match
            // for 0.
            EXPECT_NEAR(math::DeltaAngle(e[i], c.out[i]), 0.f, 1e-2f) << i;
        }
    }
}

TEST(EulerConvention, signed_angle_is_positive_for_a_right_turn) {
    // The sign is taken about the up axis given last; turning that axis over would flip both
    // results.
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90.f, 1e-3f);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90.f, 1e-3f);
}

TEST(EulerConvention, look_rotation_faces_its_target) {
    Vec3 dir = Vec3{3, -1, 2}.Normalized();
    ExpectVec(Quat::LookRotation(dir) * Vec3::Forward(), dir);
    // Straight up is the edge case: the direction lies along the world's up axis, so a cross
    // product of the two is zero and cannot supply a right axis.
    ExpectVec(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up());
}

TEST(TransformHierarchy, child_world_pose_follows_parent_and_reparenting_keeps_it) {
    Engine engine;
    GameObject& parent = engine.CreateObject("motor");
    GameObject& child = engine.CreateObject("jok", &parent.transform());
    child.transform().SetLocalPosition({0, 1, 2});
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quat::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    // Scale comes first, then rotation, then position: (0, 1, 2) doubles to (0, 2, 4), the yaw of
    // 90 turns it to (4, 2, 0), and adding the parent's 10 gives (14, 2, 0).
    ExpectVec(child.transform().position(), {14, 2, 0});
    ExpectVec(child.transform().forward(), Vec3::Right());
    ExpectVec(parent.transform().InverseTransformPoint(child.transform().position()), {0, 1, 2});

    Vec3 before = child.transform().position();
    child.transform().SetParent(nullptr);
    ExpectVec(child.transform().position(), before);
    // With no parent left to supply the scale of 2, the child must have taken it into its own
    // local scale.
    ExpectVec(child.transform().lossyScale(), {2, 2, 2});

    child.transform().SetParent(&parent.transform());
    // This is a world position, so the setter has to undo the parent's offset, turn and scale to
    // find the local one.
    child.transform().SetPosition({0, 0, 0});
    ExpectVec(child.transform().position(), {0, 0, 0});
}

TEST(TransformHierarchy, setting_position_and_rotation_at_once_is_setting_them_one_after_the_other) {
    Engine engine;
    GameObject& parent = engine.CreateObject("pangkalan");
    parent.transform().SetPosition({3, 1, -2});
    parent.transform().SetRotation(Quat::Euler(10, 70, 5));
    // An uneven scale together with a tilt on three axes makes a shortcut in the conversion to
    // local space show up.
    parent.transform().SetLocalScale({1.2f, 1, 0.8f});
    Transform& together = engine.CreateObject("a", &parent.transform()).transform();
    Transform& apart = engine.CreateObject("b", &parent.transform()).transform();
    Transform& joint = engine.CreateObject("kepala", &together).transform();
    joint.SetLocalPosition({0, 1.6f, 0});
    const Vec3 jointBefore = joint.position();
    // Read before the move, so that the later comparison proves that a change above the joint also
    // raised its version.
    const unsigned jointVersion = joint.version();

    const Vec3 p{7.5f, 0.25f, 4};
    const Quat q = Quat::Euler(0, 123, 0);
    together.SetPositionAndRotation(p, q);
    apart.SetPosition(p);
    apart.SetRotation(q);
    // The comparison is exact and on local values: the combined call must come to the very same
    // numbers as the two single ones.
    EXPECT_EQ(together.localPosition(), apart.localPosition());
    EXPECT_EQ(together.localRotation(), apart.localRotation());
    // The joint below moved with it and says so.
    EXPECT_NE(joint.version(), jointVersion);
    EXPECT_FALSE(joint.position() == jointBefore);
    ExpectVec(joint.position(), together.TransformPoint({0, 1.6f, 0}));
}

TEST(TransformHierarchy, rotate_turns_about_own_axes) {
    Engine engine;
    Transform& t = engine.CreateObject("o").transform();
    t.SetRotation(Quat::Euler(0, 90, 0));
    t.Rotate({0, 0, 30});  // roll about its own forward, which now points along world +X
    // Turning about the world's z axis instead would tilt forward upward, away from +X.
    ExpectVec(t.forward(), Vec3::Right());
    EXPECT_NEAR(t.eulerAngles().z, 30.f, 1e-3f);
}

TEST(TransformHierarchy, parent_cycle_is_refused_and_find_walks_paths) {
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    GameObject& b = engine.CreateObject("b", &a.transform());
    GameObject& c = engine.CreateObject("c", &b.transform());
    // c already hangs below a, so this would close a loop and walking up the parents would never
    // end. The call is ignored and a stays a root.
    a.transform().SetParent(&c.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
    // c is a grandchild, so a search by bare name has to go below the direct children. Find takes
    // the path from a instead.
    EXPECT_EQ(a.transform().FindDeep("c"), &c.transform());
    EXPECT_EQ(a.transform().Find("x"), nullptr);
}

TEST(MathHelpers, delta_angle_and_move_towards) {
    EXPECT_FLOAT_EQ(math::DeltaAngle(350.f, 10.f), 20.f);
    // The plain difference is 340, and the shorter way round is -20.
    EXPECT_FLOAT_EQ(math::DeltaAngle(10.f, 350.f), -20.f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.f, 1.f, 0.3f), 0.3f);
    // A full step would reach 1.2, so it is cut short at the target.
    EXPECT_FLOAT_EQ(math::MoveTowards(0.9f, 1.f, 0.3f), 1.f);
    EXPECT_FLOAT_EQ(math::Repeat360(-30.f), 330.f);
}

}  // namespace
}  // namespace narik
