/*
 * Checks that colliders follow their objects when code moves, rescales, reparents, relayers,
 * copies or removes them. Apart from the scene-load test, each one starts from CrowdedStreet,
 * whose constructor runs a step so that the boxes are already in the physics world before anything
 * changes. A test then alters objects, runs a step to let the change reach physics, and usually
 * casts a ray straight down to compare the name of what lies there. Looking at both the old and
 * the new place catches a collider left behind as well as one that never arrived.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

// The engine gives layers no meaning: these are plain numbers.
constexpr int kBallLayer = 9;
constexpr int kFloorLayer = 12;

using test::PhysicsTestScene;

// A street's worth of static boxes that nobody touches, laid out on a grid around the origin, so a
// moved collider has to be found among thousands that did not move.
struct CrowdedStreet : PhysicsTestScene {
    // 60 rows of 50 make 3000 boxes. Tests rely on the row-by-row order: boxes[i] stands at x = 3
    // * (i % 50), z = 3 * (i / 50), so boxes[100] is at (0, 6).
    static constexpr int kRows = 60, kColumns = 50;
    // Boxes are 1 m wide, so 2 m gaps separate them and a ray at a vacated spot does not strike a
    // neighbour.
    static constexpr float kSpacing = 3.f;
    std::vector<GameObject*> boxes;
    CrowdedStreet() {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                boxes.push_back(&Box("box_" + std::to_string(r) + "_" + std::to_string(c),
                                     {c * kSpacing, 0.5f, r * kSpacing}, {1, 1, 1}));
        Run(Time::kFixedDeltaTime);
    }
    // The name of what a ray straight down at (x, z) hits first, or "none".
    std::string Below(float x, float z) {
        RaycastHit hit;
        // The ray runs from y = 20 down to y = -20. The street has no ground under it, so a spot
        // without a box gives "none".
        if (!physics.Raycast({x, 20, z}, Vec3::Down(), hit, 40.f)) return "none";
        return hit.collider->gameObject().name;
    }
    std::string Below(Vec3 p) { return Below(p.x, p.z); }
    // One fixed step divided by itself, plus 0.5, truncates to 1, so this runs exactly one frame.
    void Step() { Run(Time::kFixedDeltaTime); }
};

TEST(PhysicsPoseSync, static_box_moved_by_code_is_hit_at_its_new_place_on_the_next_step) {
    CrowdedStreet s;
    ASSERT_EQ(s.boxes.size(), 3000u);
    GameObject& first = *s.boxes.front();
    GameObject& last = *s.boxes.back();
    GameObject& grown = *s.boxes[1234];
    // Copied before the move, since the transform gives the new place afterwards.
    Vec3 lastWas = last.transform().position();
    first.transform().SetPosition({-20, 0.5f, -20});
    last.transform().SetPositionAndRotation({-40, 0.5f, 0}, Quat::Euler({0, 45, 0}));
    grown.transform().SetLocalScale({6, 1, 1});  // a new size is a rebuilt shape
    s.Step();
    EXPECT_EQ(s.Below(-20, -20), first.name);
    EXPECT_EQ(s.Below(0, 0), "none");
    // Rotated 45 degrees: its corner now reaches 0.7 m along the diagonal.
    EXPECT_EQ(s.Below(-40 + 0.6f, 0), last.name);
    EXPECT_EQ(s.Below(lastWas), "none");
    Vec3 g = grown.transform().position();
    EXPECT_EQ(s.Below(g.x + 2.5f, g.z), grown.name);
    // Every box that was left alone is still where it was built.
    EXPECT_EQ(s.Below(s.boxes[1]->transform().position()), s.boxes[1]->name);
    // The second-to-last box, next to the one that was moved, so a mix-up between neighbouring
    // entries would show here.
    EXPECT_EQ(s.Below(s.boxes[2998]->transform().position()), s.boxes[2998]->name);
}

TEST(PhysicsPoseSync, layer_change_of_a_static_box_refilters_it_before_the_next_step) {
    CrowdedStreet s;
    // Has no effect yet, because no box is on kFloorLayer; it starts to matter when the floor's
    // layer changes below.
    s.physics.IgnoreLayerCollision(kBallLayer, kFloorLayer, true);
    GameObject& floor = *s.boxes[2500];
    Vec3 top = floor.transform().position() + Vec3{0, 0.5f, 0};
    GameObject& ball = s.engine.CreateObject("ball");
    ball.layer = kBallLayer;
    // The box's top is at y = 1, so the ball's centre goes to 1.3, exactly one radius above it,
    // and the ball settles without a drop.
    ball.transform().SetPosition(top + Vec3{0, 0.3f, 0});
    ball.AddComponent<SphereCollider>(0.3f);
    auto& body = ball.AddComponent<Rigidbody>(1.f);
    s.Run(3.f);  // at rest, asleep on the box
    ASSERT_NEAR(ball.transform().position().y, top.y + 0.3f, 0.02f);
    // Exactly zero, not just small: the ball has to be asleep for the next part to prove that a
    // layer change wakes it.
    ASSERT_FLOAT_EQ(body.velocity().y, 0.f);

    floor.layer = kFloorLayer;
    s.Step();
    EXPECT_LT(body.velocity().y, -0.1f) << "woken and no longer held up by the box";
    s.Run(1.f);
    // No ground lies below the street, so once released the ball falls nearly 5 m in this second.
    EXPECT_LT(ball.transform().position().y, top.y - 1.f);
}

// Moves the box it sits on, then removes it in one of several ways, all in the same frame.
class MoveThenRemove : public Component {
  public:
    enum class How { DestroyObject, DestroyCollider, Deactivate, DestroyParent };
    explicit MoveThenRemove(How h) : how(h) {}
    void Update() override {
        // Runs the removal once. With DestroyCollider this component lives on and a second pass
        // would dereference a missing BoxCollider; with Deactivate the box would switch itself off
        // again after being reactivated.
        if (done) return;
        done = true;
        GameObject& o = gameObject();
        // The move has to come before the removal, so that the collider has a pending pose change
        // when it goes away.
        o.transform().SetPosition({-30, 0.5f, -30});
        switch (how) {
            case How::DestroyObject:
                engine().Destroy(o);
                break;
            case How::DestroyCollider:
                o.DestroyComponent(*o.GetComponent<BoxCollider>());
                break;
            case How::Deactivate:
                o.SetActive(false);
                break;
            case How::DestroyParent:
                // Needs a parent: the pointer is dereferenced unchecked, so the test parents the
                // box before adding this component.
                engine().Destroy(o.transform().parent()->gameObject());
                break;
        }
    }
    How how;
    bool done = false;
};

struct RemovalCase {
    const char* name;
    MoveThenRemove::How how;
};

class PhysicsPoseSyncRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(PhysicsPoseSyncRemoval, collider_removed_after_it_moved_is_dropped_safely) {
    CrowdedStreet s;
    GameObject& parent = s.engine.CreateObject("parent");
    GameObject& box = *s.boxes[777];
    // Read before the step, because Update moves the box during the first frame.
    Vec3 was = box.transform().position();
    box.transform().SetParent(&parent.transform());
    box.AddComponent<MoveThenRemove>(GetParam().how);
    s.Step();  // moved and removed in the same frame: queued, then gone before the next step
    s.Step();
    EXPECT_EQ(s.Below(-30, -30), "none");
    EXPECT_EQ(s.Below(was), "none");
    // The boxes registered after it still follow code that moves them.
    GameObject& later = *s.boxes[2999];
    // Reuses the spot the removed box was last moved to, so a leftover of that box would be found
    // in place of this one.
    later.transform().SetPosition({-30, 0.5f, -30});
    s.Step();
    EXPECT_EQ(s.Below(-30, -30), later.name);
    // The one way of removal that can be undone; in the other cases the box or its collider is
    // gone for good.
    if (GetParam().how == MoveThenRemove::How::Deactivate) {
        // Clears the spot first, so that the ray at (-30, -30) can only meet the returning box.
        later.transform().SetPosition({-50, 0.5f, -50});
        box.SetActive(true);  // comes back where it was moved while away
        s.Step();
        EXPECT_EQ(s.Below(-30, -30), box.name);
        EXPECT_EQ(s.Below(-50, -50), later.name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsPoseSyncRemoval,
    ::testing::Values(RemovalCase{"object_destroyed", MoveThenRemove::How::DestroyObject},
                      RemovalCase{"collider_destroyed", MoveThenRemove::How::DestroyCollider},
                      RemovalCase{"object_deactivated", MoveThenRemove::How::Deactivate},
                      RemovalCase{"parent_destroyed", MoveThenRemove::How::DestroyParent}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST(PhysicsPoseSync, moved_parent_carries_its_child_colliders_and_a_reparented_one) {
    CrowdedStreet s;
    GameObject& cart = s.engine.CreateObject("cart");
    cart.transform().SetPosition({-20, 0, 0});
    // The three carried colliders cover different depths and histories: crate is a direct child,
    // lid a grandchild, and loaded a street box that was already in the physics world before it
    // got a parent.
    GameObject& crate = s.engine.CreateObject("crate", &cart.transform());
    crate.transform().SetLocalPosition({0, 0.5f, 4});
    crate.AddComponent<BoxCollider>(Vec3{1, 1, 1});
    GameObject& lid = s.engine.CreateObject("lid", &crate.transform());
    lid.transform().SetLocalPosition({0, 0, 2});
    lid.AddComponent<BoxCollider>(Vec3{1, 1, 1});
    GameObject& loaded = *s.boxes[42];
    loaded.transform().SetParent(&cart.transform());
    s.Step();
    // Taken after the step that registers the new colliders and before the cart moves, in the same
    // order as `carried` below.
    std::vector<Vec3> before{crate.transform().position(), lid.transform().position(),
                             loaded.transform().position()};

    cart.transform().SetPositionAndRotation({-60, 0, -10}, Quat::Euler({0, 90, 0}));
    s.Step();
    std::vector<GameObject*> carried{&crate, &lid, &loaded};
    for (std::size_t i = 0; i < carried.size(); ++i) {
        Vec3 now = carried[i]->transform().position();
        // More than 5 m rules out overlap between the old and new place of a 1 m box, so the
        // "none" check on the old place means something.
        EXPECT_GT((now - before[i]).Length(), 5.f);
        EXPECT_EQ(s.Below(now), carried[i]->name);
        EXPECT_EQ(s.Below(before[i]), "none") << carried[i]->name;
    }
}

TEST(PhysicsPoseSync, collider_moved_from_one_body_to_another_moves_with_the_new_one) {
    CrowdedStreet s;
    // Both bodies are kinematic so that gravity leaves them at the given height and only code
    // moves them.
    auto bodyAt = [&](const char* name, Vec3 p) -> Rigidbody& {
        GameObject& o = s.engine.CreateObject(name);
        o.transform().SetPosition(p);
        auto& rb = o.AddComponent<Rigidbody>(1.f);
        rb.SetIsKinematic(true);
        return rb;
    };
    Rigidbody& a = bodyAt("a", {-20, 0.5f, 0});
    Rigidbody& b = bodyAt("b", {-40, 0.5f, 0});
    GameObject& part = s.engine.CreateObject("part", &a.transform());
    part.AddComponent<BoxCollider>(Vec3{1, 1, 1});
    GameObject& hatch = *s.boxes[100];  // a street box that is taken up by a body
    hatch.transform().SetParent(&a.transform());
    GameObject& crate = s.engine.CreateObject("crate");
    crate.transform().SetPosition({0, 0, -6});
    GameObject& slat = s.engine.CreateObject("slat", &crate.transform());
    slat.AddComponent<BoxCollider>(Vec3{1, 1, 1});
    s.Step();
    // Neither slat nor its parent crate has a Rigidbody, so the collider starts out static.
    ASSERT_EQ(slat.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // Passing false keeps the local offset, so crate ends up 6 m behind b. Slat's own parent stays
    // the same, which means its body has to be found again through a change higher up.
    crate.transform().SetParent(&b.transform(), false);  // only its parent changes
    s.Step();
    EXPECT_EQ(slat.GetComponent<BoxCollider>()->attachedRigidbody(), &b);
    ASSERT_EQ(part.GetComponent<BoxCollider>()->attachedRigidbody(), &a);
    ASSERT_EQ(hatch.GetComponent<BoxCollider>()->attachedRigidbody(), &a);

    // Part has no local offset, so keeping its local pose moves it from a's position to b's.
    part.transform().SetParent(&b.transform(), false);
    hatch.transform().SetParent(&b.transform(), false);
    hatch.transform().SetLocalPosition({0, 0, 3});
    s.Step();
    EXPECT_EQ(part.GetComponent<BoxCollider>()->attachedRigidbody(), &b);
    EXPECT_EQ(hatch.GetComponent<BoxCollider>()->attachedRigidbody(), &b);
    // Moving b to z = -20 should bring its colliders along by their offsets: part at -20, hatch at
    // -20 + 3 = -17 and slat at -20 - 6 = -26.
    b.MovePosition({-40, 0.5f, -20});
    s.Step();
    EXPECT_EQ(s.Below(-40, -20), "part");
    EXPECT_EQ(s.Below(-40, -17), hatch.name) << "the street box hangs under b now";
    EXPECT_EQ(s.Below(-40, -26), slat.name);
    // Where a stands; its colliders have gone to b, so a hit here would mean that one was left
    // behind.
    EXPECT_EQ(s.Below(-20, 0), "none");
}

TEST(PhysicsPoseSync, each_instantiated_copy_is_tracked_on_its_own) {
    CrowdedStreet s;
    s.engine.RegisterTemplate("barrier", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateObject("barrier");
        o.AddComponent<BoxCollider>(Vec3{1, 1, 1});
        return o;
    });
    GameObject* one = s.engine.Instantiate("barrier", {-20, 0.5f, 0});
    GameObject* two = s.engine.Instantiate("barrier", {-20, 0.5f, 10});
    ASSERT_TRUE(one && two);
    // Both copies come out of one template with the same name, and Below reports names, so they
    // are renamed to tell them apart.
    one->name = "one";
    two->name = "two";
    s.Step();
    // Moves one copy past the other, from z = 0 to z = 20, while two has to stay at z = 10.
    one->transform().SetPosition({-20, 0.5f, 20});
    s.Step();
    EXPECT_EQ(s.Below(-20, 20), "one");
    EXPECT_EQ(s.Below(-20, 10), "two");
    EXPECT_EQ(s.Below(-20, 0), "none");

    // Destroys one copy and moves the other in the same frame, so the removal must not take the
    // second copy's move with it.
    s.engine.Destroy(*one);
    two->transform().SetPosition({-20, 0.5f, 30});
    s.Step();
    EXPECT_EQ(s.Below(-20, 30), "two");
    EXPECT_EQ(s.Below(-20, 20), "none");
}

TEST(PhysicsPoseSync, after_a_scene_load_new_and_kept_colliders_follow_code_that_moves_them) {
    PhysicsTestScene s;
    auto boxScene = [](float x) {
        // Captures x by value, because the builder is stored by RegisterScene and may run after
        // boxScene has returned.
        return [x](Engine& e) {
            for (int i = 0; i < 200; ++i) {
                GameObject& o = e.CreateObject("scenery");
                o.transform().SetPosition({x, 0.5f, i * 2.f});
                o.AddComponent<BoxCollider>(Vec3{1, 1, 1});
            }
        };
    };
    s.engine.RegisterScene("Old", boxScene(0));
    s.engine.RegisterScene("New", boxScene(10));
    s.engine.LoadScene("Old");
    GameObject& kept = s.Box("kept", {-10, 0.5f, 0}, {1, 1, 1});
    // Marks the box to survive the load of "New", so it is an older collider that has to keep
    // following code among new ones.
    s.engine.DontDestroyOnLoad(kept);
    s.Run(0.1f);
    // Moved just before the scene goes: the old scenery is queued when it is destroyed.
    for (GameObject* o : s.engine.AllObjects())
        if (o->name == "scenery") o->transform().Translate({0, 0, 1});
    s.engine.LoadScene("New");
    // Moved between the load request and the step, so the change to the kept box has to survive
    // the scene switch.
    kept.transform().SetPosition({-10, 0.5f, 50});
    s.Run(Time::kFixedDeltaTime);
    RaycastHit hit;
    auto below = [&](float x, float z) {
        // `hit` is read only when the cast succeeds, since a miss would leave the result of an
        // earlier call in it.
        return s.physics.Raycast({x, 20, z}, Vec3::Down(), hit, 40.f) ? hit.collider->gameObject().name
                                                                      : std::string("none");
    };
    EXPECT_EQ(below(0, 10), "none");
    // Scenery stands every 2 m along z, so box 5 of the new row has its centre at z = 10, under
    // this ray.
    EXPECT_EQ(below(10, 10), "scenery");
    EXPECT_EQ(below(-10, 50), "kept");
    EXPECT_EQ(below(-10, 0), "none");
}

}  // namespace
}  // namespace narik
