/*
 * Checks when a pedestrian turns from a walking figure into a loose ragdoll and what happens to it
 * afterwards. The fixture spawns one pedestrian on a street, and most tests hand its ragdoll
 * component a contact built by hand, so that speed, direction and tag are exact. The last test
 * uses a real motorcycle and lets physics produce the contact, then follows the body until it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collision.h"
#include "platform/render/Animator.h"
#include "scenes/templates/MotorcycleTemplate.h"
#include "traffic/NPCRagdoll.h"
#include "traffic/NPCRoaming.h"
#include "traffic/PedestrianStreet.h"

namespace narik {
namespace {

using test::PedestrianStreet;

class NPCRagdollStreet : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use npc and
        // ragdoll without checking them again.
        ASSERT_TRUE(street.built);
        npc = street.engine.Instantiate("Pejalan_1", PedestrianStreet::kCentre + Vec3{0, 0, -30.f});
        ASSERT_NE(npc, nullptr);
        ragdoll = npc->GetComponent<NPCRagdoll>();
        ASSERT_NE(ragdoll, nullptr);
        street.Run(0.1f);
    }
    // A contact as the pedestrian's main collider receives it: `other` closing at `velocity`,
    // touching at `point`.
    void Touch(GameObject& other, Vec3 velocity, Vec3 point) {
        Collision c;
        c.gameObject = &other;
        c.collider = other.GetComponent<Collider>();
        c.relativeVelocity = velocity;
        c.contacts.push_back(ContactPoint{point, {}, 0.f, nullptr, c.collider});
        ragdoll->OnCollisionEnter(c);
    }
    GameObject& Tagged(const std::string& tag, Vec3 at) {
        GameObject& o = street.engine.CreateObject(tag);
        o.tag = tag;
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>(Vec3{1, 1, 1});
        return o;
    }
    // Requires all four signs of an upright pedestrian together, so one component switched off by
    // mistake already makes it false.
    bool Walking() const {
        return !ragdoll->fallen() && npc->GetComponent<NPCRoaming>()->enabled() &&
               npc->GetComponent<Animator>()->enabled() && ragdoll->mainColl->enabled();
    }

    PedestrianStreet street;
    GameObject* npc = nullptr;
    NPCRagdoll* ragdoll = nullptr;
};

TEST_F(NPCRagdollStreet, walks_with_passive_limbs_and_only_its_main_collider_on) {
    // Eleven bodies need ten joints, because the topmost limb has nothing above it to hang from.
    ASSERT_EQ(ragdoll->limbBodies().size(), 11u);
    ASSERT_EQ(ragdoll->limbColliders().size(), 11u);
    for (Collider* c : ragdoll->limbColliders()) EXPECT_FALSE(c->enabled());
    for (Rigidbody* rb : ragdoll->limbBodies()) EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(Walking());
    EXPECT_EQ(npc->GetComponentsInChildren<CharacterJoint>().size(), 10u)
        << "every limb hangs from the one above";
}

TEST_F(NPCRagdollStreet,
       a_hit_at_twelve_gives_every_limb_an_impulse_of_120_from_the_motorcycle_through_the_point) {
    const Vec3 at = npc->transform().position();
    GameObject& motor = Tagged("Motor", at + Vec3{0, 0.5f, -2.f});
    const Vec3 point = at + Vec3{0, 0.5f, -0.3f};
    Touch(motor, {0, 0, 12.f}, point);
    ASSERT_TRUE(ragdoll->fallen());
    // From the motorcycle at z - 2 to the point at z - 0.3, both at height 0.5, the offset is (0,
    // 0, 1.7), which normalizes to straight ahead.
    const Vec3 push = (point - motor.transform().position()).Normalized();
    EXPECT_NEAR(Vec3::Dot(ragdoll->pushDirection(), push), 1.f, 1e-5f);
    // The field starts at 10 and is overwritten with its product with the closing speed: 10 * 12 =
    // 120.
    EXPECT_FLOAT_EQ(ragdoll->forceMultiplier, 120.f);
    for (Rigidbody* rb : ragdoll->limbBodies()) {
        EXPECT_FALSE(rb->isKinematic());
        // An impulse changes momentum by its own size whatever the mass, so a 10 kg limb would
        // leave at 12 units per second and a 5 kg one at 24. No frame runs after the contact, so
        // neither gravity nor the joints have altered the velocities yet.
        const Vec3 momentum = rb->velocity() * rb->mass();
        EXPECT_NEAR(Vec3::Dot(momentum, push), 120.f, 0.5f) << rb->gameObject().name;
        EXPECT_NEAR((momentum - push * 120.f).Length(), 0.f, 0.5f) << rb->gameObject().name;
    }
    for (Collider* c : ragdoll->limbColliders()) EXPECT_TRUE(c->enabled());
    EXPECT_FALSE(ragdoll->mainColl->enabled());
    EXPECT_FALSE(npc->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(npc->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(npc->GetComponent<NPCRoaming>()->enabled());
}

struct TouchCase {
    const char* name;
    const char* tag;
    float speed;
};

class NPCRagdollTouch : public NPCRagdollStreet, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(NPCRagdollTouch, leaves_the_pedestrian_walking) {
    const TouchCase c = GetParam();
    const Vec3 at = npc->transform().position();
    GameObject& other = Tagged(c.tag, at + Vec3{0, 0.5f, -2.f});
    Touch(other, {0, 0, c.speed}, at + Vec3{0, 0.5f, -0.3f});
    EXPECT_TRUE(Walking());
    // An ignored contact must leave the multiplier at its starting value, or a later hit would be
    // scaled from the wrong base.
    EXPECT_FLOAT_EQ(ragdoll->forceMultiplier, 10.f);
}

// Speed 5 with the right tag still does not fell the pedestrian, while the test above shows that
// 12 does. The other two cases are faster than 5 and show that the tag matters too.
INSTANTIATE_TEST_SUITE_P(Contacts, NPCRagdollTouch,
                         ::testing::Values(TouchCase{"motorcycle_at_five", "Motor", 5.f},
                                           TouchCase{"motorcycle_slowly", "Motor", 2.f},
                                           TouchCase{"car_fast", "Mobil", 20.f},
                                           TouchCase{"player_on_foot", "Player", 8.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NPCRagdollStreet,
       the_motorcycle_ridden_into_a_pedestrian_fells_it_limbs_held_together_and_it_goes_ten_seconds_later) {
    const Vec3 at = npc->transform().position();
    // Still, so the run-up meets it where it stands.
    npc->GetComponent<NPCRoaming>()->SetEnabled(false);
    npc->GetComponent<NavMeshAgent>()->SetEnabled(false);
    MotorcycleParts bike = BuildMotorcycle(street.engine, at + Vec3{0, 0, -12.f}, 0.f);
    street.Run(0.3f);
    // At 12 units per second the 12 unit run-up takes about a second, well within the three
    // allowed.
    bike.body->SetVelocity({0, 0, 12.f});
    ASSERT_TRUE(street.RunUntil([&] { return ragdoll->fallen(); }, 3.f));
    // Any hit faster than 5 gives more than 10 * 5 = 50. The exact speed at contact is left open
    // because the motorcycle may slow on the way.
    EXPECT_GT(ragdoll->forceMultiplier, 10.f * 5.f);
    // The Ref becomes empty when the object is destroyed, whereas the raw npc pointer must not be
    // used after that.
    Ref<GameObject> figure = npc->ref();
    street.Run(2.f);
    // Thrown ahead, each limb still within reach of the one it hangs from.
    Transform* hips = npc->transform().FindDeep("Hips");
    Transform* head = npc->transform().FindDeep("Head");
    EXPECT_GT(hips->position().z, at.z + 0.5f);
    EXPECT_LT(Vec3::Distance(hips->position(), head->position()), 1.2f);
    for (CharacterJoint* j : npc->GetComponentsInChildren<CharacterJoint>()) EXPECT_TRUE(j->holding());
    // 2 + 7.5 = 9.5 seconds after the fall the figure must still exist; 0.7 more brings it to
    // 10.2, past the ten second mark.
    street.Run(7.5f);
    ASSERT_NE(figure.get(), nullptr);
    street.Run(0.7f);
    EXPECT_EQ(figure.get(), nullptr) << "destroyed ten seconds after the fall";
}

}  // namespace
}  // namespace narik
