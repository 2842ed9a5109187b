#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace narik {
namespace {

struct Pendulum {
    Engine engine;
    PhysicsWorld& physics = PhysicsWorld::Install(engine);
    GameObject& top = engine.CreateObject("Atas");
    GameObject& bob = engine.CreateObject("Bandul", &top.transform());
    Rigidbody* bobBody = nullptr;
    CharacterJoint* joint = nullptr;

    Pendulum() {
        top.transform().SetPosition({0, 10.f, 0});
        top.AddComponent<BoxCollider>(Vec3{0.2f, 0.2f, 0.2f});
        top.AddComponent<Rigidbody>(5.f).SetIsKinematic(true);
        // Hung from the top's centre, reaching 1 m down from its joint.
        bob.transform().SetLocalPosition({0, -0.1f, 0});
        bob.AddComponent<BoxCollider>(Vec3{0.1f, 1.f, 0.1f}, Vec3{0, -0.5f, 0});
        bobBody = &bob.AddComponent<Rigidbody>(2.f);
        joint = &bob.AddComponent<CharacterJoint>();
        joint->connectedBody = top.GetComponent<Rigidbody>();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) engine.Frame(0.02f);
    }
    float Drop() const { return 10.f - bob.transform().position().y; }
};

TEST(CharacterJoint, holds_a_limb_at_its_anchor_and_swings_it_within_its_limit) {
    Pendulum p;
    p.joint->swingLimit = 30.f;
    p.Run(0.1f);
    ASSERT_TRUE(p.joint->holding());
    p.bobBody->AddForce({6.f, 0, 0}, ForceMode::Impulse);
    float widest = 0.f;
    for (int i = 0; i < 150; ++i) {
        p.Run(0.02f);
        EXPECT_NEAR(p.Drop(), 0.1f, 0.05f) << "the joint stays where it was";
        const Vec3 down = p.bob.transform().up() * -1.f;
        widest = std::max(widest, Vec3::Angle({0, -1, 0}, down));
    }
    EXPECT_GT(widest, 15.f) << "it swung";
    EXPECT_LT(widest, 36.f) << "and not past its limit";
}

TEST(CharacterJoint, lets_go_while_a_body_is_off_and_takes_hold_again_when_it_is_back) {
    Pendulum p;
    p.Run(0.1f);
    p.bobBody->SetEnabled(false);
    p.Run(0.02f);
    EXPECT_FALSE(p.joint->holding());
    p.bobBody->SetEnabled(true);
    p.Run(0.1f);
    EXPECT_TRUE(p.joint->holding());
    // Without the joint the limb falls away.
    p.joint->SetEnabled(false);
    p.Run(1.f);
    EXPECT_GT(p.Drop(), 2.f);
}

}  // namespace
}  // namespace narik
