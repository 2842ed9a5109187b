/*
 * Rides the scooter past, up to and away from a waiting customer, and checks boarding, seating,
 * delivery, cancelling, the redrawn body and the paying voice. A test offers an order through the
 * rig, usually accepts it, then sets the held speed and runs frames until the customer is aboard
 * or put down. Speed is the main control: boarding and delivery both need the motorcycle below 10
 * m/s while it overlaps the customer or the marker. The aboard flag is static, so it is shared
 * state outside the rig.
 */
#include <gtest/gtest.h>

#include "orders/CustomerRideRig.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Log.h"
#include "scenes/AudioSetup.h"
#include "shell/AudioManager.h"

namespace narik {
namespace {

using test::CustomerRideRig;

// Rides past the waiting customer at `speed` m/s, beside them, and reports whether they got on.
struct PassCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores; hence 9_5 for 9.5.
    const char* what;
    bool accepted;
    float speed;
    float ahead;  // where the customer waits, metres in front of the motorcycle
    // Expected outcome, compared with the static flag, the order manager's own flag and the
    // customer's parent, which must agree.
    bool boards;
};

class CustomerBoarding : public ::testing::TestWithParam<PassCase> {};

TEST_P(CustomerBoarding, boards_only_an_accepted_order_below_ten_metres_per_second) {
    const PassCase& c = GetParam();
    CustomerRideRig rig;
    rig.OfferOrder(0, c.ahead);
    if (c.accepted) rig.orders->TerimaOrderan();
    rig.heldSpeed = c.speed;
    // A customer 8 m ahead counts as in reach at about 1.2 m, so the slowest moving case, 3 m/s,
    // needs some 2.3 s of the 4 s limit. The cases with 0 m ahead and speed 0 start in reach.
    ASSERT_TRUE(rig.RunUntilInReach(4.f));
    // Gives the overlap a few physics steps to act. At 10.5 m/s the motorcycle moves about 1 m in
    // this time, so a refusal is seen while it is still beside the customer.
    rig.Run(0.1f);
    EXPECT_EQ(rig.Aboard(), c.boards) << c.what;
    EXPECT_EQ(rig.orders->npcDiMotor, c.boards) << c.what;
    EXPECT_EQ(rig.customer->transform().parent() != nullptr, c.boards) << c.what;
}

// 9.5 and 10.5 bracket the limit of 10 m/s. The offered cases are slow enough to board, so only
// the missing acceptance can keep the customer off.
INSTANTIATE_TEST_SUITE_P(Passes, CustomerBoarding,
                         ::testing::Values(PassCase{"accepted_slow", true, 6.f, 8.f, true},
                                           PassCase{"accepted_at_9_5", true, 9.5f, 8.f, true},
                                           PassCase{"accepted_at_10_5", true, 10.5f, 8.f, false},
                                           PassCase{"accepted_standing_by", true, 0.f, 0.f, true},
                                           PassCase{"offered_only_slow", false, 3.f, 8.f, false},
                                           PassCase{"offered_only_standing_by", false, 0.f, 0.f, false}),
                         [](const ::testing::TestParamInfo<PassCase>& info) {
                             return std::string(info.param.what);
                         });

// The customer is already inside the reach when the speed drops, so boarding cannot depend on the
// moment of entry alone.
TEST(CustomerRide, slowing_below_ten_while_in_reach_boards_at_once) {
    CustomerRideRig rig;
    rig.OfferOrder(0, 10.f);
    rig.orders->TerimaOrderan();
    rig.heldSpeed = 12.f;
    ASSERT_TRUE(rig.RunUntilInReach(4.f));
    rig.engine.Frame(rig.kFrame);
    ASSERT_FALSE(rig.Aboard()) << "too fast";
    rig.heldSpeed = 8.f;
    // The rig sets the held speed after the world's own step, so the first step after the change
    // still moves at 12 m/s and the next is the first to start at 8. The bound of 3 leaves room
    // for that delay.
    const int stepsBefore = rig.physicsSteps;
    ASSERT_TRUE(rig.RunUntilFlag([&] { return rig.Aboard(); }, 0.2f));
    EXPECT_LE(rig.physicsSteps - stepsBefore, 3) << "the step after the motorcycle was slow enough";
}

TEST(CustomerRide, a_seated_customer_rides_pillion_helmet_on_and_a_woman_side_saddle) {
    float yaw[2] = {};
    for (int character : {0, 1}) {
        CustomerRideRig rig;
        // Clears the configured seat rotation, so the yaw measured below is just what the code
        // adds for the character.
        rig.naik->rotasiDiMotor = {0.f, 0.f, 0.f};
        rig.OfferOrder(character, 6.f);
        // The rig never sets helmNPC, so the drawn body needs some frames before its helmet can be
        // found.
        rig.Run(0.3f);
        ASSERT_NE(rig.picker->helmNPC.get(), nullptr) << "the helmet made itself known";
        EXPECT_FALSE(rig.picker->helmNPC->activeSelf()) << "no helmet while waiting";
        EXPECT_TRUE(rig.indicator->activeSelf());
        rig.orders->TerimaOrderan();
        rig.heldSpeed = 4.f;
        ASSERT_TRUE(rig.RunUntilFlag([&] { return rig.Aboard(); }, 4.f));
        rig.heldSpeed = 0.f;
        rig.Run(0.5f);
        // The parent is the reach trigger, although the position must match the separate seat
        // transform. Moving either one in the hierarchy affects this pair of checks.
        EXPECT_EQ(&rig.customer->transform().parent()->gameObject(),
                  &rig.bike.root->transform().FindDeep("MotorTrigger")->gameObject());
        EXPECT_LT(Vec3::Distance(rig.customer->transform().position(), rig.seat->position()), 0.01f);
        EXPECT_TRUE(rig.picker->helmNPC->activeSelf());
        EXPECT_FALSE(rig.indicator->activeSelf());
        EXPECT_TRUE(rig.picker->anim->GetBool("sit"));
        EXPECT_TRUE(rig.naik->colliderCustomer->isTrigger());
        EXPECT_TRUE(rig.naik->rbCustomer->isKinematic());
        // Takes the motorcycle's own rotation out, so its heading and lean do not count as the
        // customer's.
        const Quat relative =
            rig.bike.root->transform().rotation().Inverse() * rig.customer->transform().rotation();
        yaw[character] = relative.EulerAngles().y;
        EXPECT_NEAR(relative.EulerAngles().x, 0.f, 0.5f);
    }
    EXPECT_NEAR(yaw[0], 0.f, 0.5f);
    // Minus 45 degrees reads as 315, because the angle is reported between 0 and 360.
    EXPECT_NEAR(yaw[1], 315.f, 0.5f) << "turned 45 degrees further, to the left";
}

TEST(CustomerRide, delivers_only_below_ten_and_leaves_a_pedestrian_copy_at_the_destination) {
    CustomerRideRig rig;
    rig.OfferOrder(1, 6.f);
    rig.orders->TerimaOrderan();
    rig.heldSpeed = 5.f;
    ASSERT_TRUE(rig.RunUntilFlag([&] { return rig.Aboard(); }, 4.f));
    rig.Run(1.f);
    // Kept to show later that the clock went on running through the pass that was too fast.
    const float rideSoFar = rig.orders->d_DeliveryTime;
    EXPECT_GT(rideSoFar, 0.9f);
    // Through the marker at 12 m/s: nothing happens.
    rig.heldSpeed = 12.f;
    // Moved while still inactive, so the trigger first appears ahead of the motorcycle and not at
    // its old place.
    rig.tujuan->transform().SetPosition(rig.bike.root->transform().position() + Vec3{0, 0, 15.f});
    rig.tujuan->SetActive(true);
    rig.Run(2.5f);
    // In 2.5 s at 12 m/s the motorcycle covers about 30 m, well past a marker 15 m ahead. Without
    // this check the test could pass by never reaching it.
    ASSERT_GT(rig.bike.root->transform().position().z, rig.tujuan->transform().position().z + 5.f);
    EXPECT_TRUE(rig.Aboard());
    EXPECT_TRUE(rig.tujuan->activeSelf());
    // Into the next one and slowing inside it: delivered.
    LogCapture log;
    rig.tujuan->transform().SetPosition(rig.bike.root->transform().position() + Vec3{0, 0, 8.f});
    // Stops about 1 m short of the centre. The trigger is 5 m deep and so begins 2.5 m before it,
    // which puts the motorcycle inside while still at 12 m/s.
    ASSERT_TRUE(rig.RunUntilFlag(
        [&] { return rig.bike.root->transform().position().z > rig.tujuan->transform().position().z - 1.f; },
        2.f));
    EXPECT_TRUE(rig.Aboard()) << "inside the marker, still too fast";
    rig.heldSpeed = 3.f;
    ASSERT_TRUE(rig.RunUntilFlag([&] { return !rig.Aboard(); }, 3.f));
    EXPECT_FALSE(rig.customer->activeSelf());
    EXPECT_EQ(rig.customer->transform().parent(), nullptr);
    EXPECT_FALSE(rig.tujuan->activeSelf());
    EXPECT_FALSE(rig.orders->orderanDiterima);
    EXPECT_TRUE(rig.orders->dapatOrderan) << "held until the finish button";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Panggil suara npc puas cewe/cowo"));
    // The rig sets the spawner's maximum to 0, so the one pedestrian here is the delivered
    // customer. The assertion also guards front() against an empty list.
    ASSERT_EQ(rig.spawner->spawnedNPCs().size(), 1u);
    GameObject& copy = *rig.spawner->spawnedNPCs().front();
    EXPECT_EQ(copy.name, "Pejalan_1") << "the same character walks on";
    // The trigger sits 1.5 m above the marker's origin, so a copy placed at the origin itself
    // would fail the 0.5 m tolerance.
    EXPECT_LT(Vec3::Distance(copy.transform().position(), rig.tujuanTrigger->transform().position()), 0.5f);
    // The ride's time stays for the rating.
    const float rideTime = rig.orders->d_DeliveryTime;
    EXPECT_GT(rideTime, rideSoFar + 2.f);
    rig.Run(1.f);
    EXPECT_FLOAT_EQ(rig.orders->d_DeliveryTime, rideTime);
}

TEST(CustomerRide, cancelling_with_the_customer_aboard_puts_them_down_and_clears_the_flag) {
    CustomerRideRig rig;
    rig.OfferOrder(0, 6.f);
    rig.orders->TerimaOrderan();
    rig.heldSpeed = 5.f;
    ASSERT_TRUE(rig.RunUntilFlag([&] { return rig.Aboard(); }, 4.f));
    rig.Run(1.f);
    // The checks below follow with no frame between, so cancelling must undo the seating within
    // the call: parent, physics, rotation and pose.
    rig.orders->BatalkanOrderan();
    EXPECT_FALSE(NPCNaikMotor::npcOnMotor);
    EXPECT_FALSE(rig.orders->npcDiMotor);
    EXPECT_FALSE(rig.customer->activeSelf());
    EXPECT_EQ(rig.customer->transform().parent(), nullptr);
    EXPECT_FALSE(rig.naik->rbCustomer->isKinematic());
    EXPECT_FALSE(rig.naik->colliderCustomer->isTrigger());
    EXPECT_EQ(rig.customer->transform().rotation(), Quat::Identity());
    EXPECT_FALSE(rig.picker->anim->GetBool("sit"));
    // The rig's in-memory store starts empty, so 1 means the cancel was counted exactly once.
    EXPECT_EQ(rig.store.GetInt("order_batal"), 1);
    // The next order's ride time starts from nothing.
    rig.heldSpeed = 0.f;
    // 30 m ahead of a standing motorcycle is out of reach, so nobody boards. The cancelled ride
    // lasted over 1 s, so leftover time would show up as a non-zero value.
    rig.OfferOrder(1, 30.f);
    rig.Run(0.5f);
    EXPECT_FLOAT_EQ(rig.orders->d_DeliveryTime, 0.f);
    EXPECT_FALSE(rig.Aboard());
    EXPECT_TRUE(rig.indicator->activeSelf());
}

TEST(CustomerRide, every_order_shows_a_freshly_drawn_body_and_the_old_one_goes) {
    CustomerRideRig rig;
    rig.OfferOrder(0, 20.f);
    rig.engine.Frame(rig.kFrame);
    Ref<GameObject> first = rig.picker->anim->gameObject().ref();
    EXPECT_EQ(first->name, "Customer_0");
    rig.OfferOrder(1, 20.f);
    rig.engine.Frame(rig.kFrame);
    EXPECT_FALSE(first);
    int bodies = 0;
    // Counts bodies by their Animator, which skips other children such as the location indicator.
    // The rig may draw several times before it gets the wanted character, so a count of 1 covers
    // those draws too.
    for (Transform* child : rig.customer->transform().children())
        bodies += child->gameObject().GetComponent<Animator>() ? 1 : 0;
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(rig.picker->anim->gameObject().name, "Customer_1");
}

// A delivered customer pays with a pleased voice of their own gender, pitched at random: Budi
// (character 0) is a man, Siti (character 1) a woman.
TEST(CustomerRide, a_delivered_customer_pays_with_the_voice_of_their_gender_at_a_random_pitch) {
    struct Case {
        int character;
        const char* voice;
    };
    for (const Case c : {Case{0, "MalePay"}, Case{1, "FemalePay"}}) {
        CustomerRideRig rig;
        AudioDevice::Install(rig.engine, /*silent=*/true);
        SoundBank::Install(rig.engine);
        CreateAudioManager(rig.engine);
        std::vector<std::pair<std::string, bool>> heard;
        // Subscribed before the order is offered, so sounds from boarding and riding are recorded
        // as well. The name is copied into a string because a view need not outlive the call.
        AudioManager::instance->effectPlayed.Subscribe(
            [&heard](std::string_view name, bool randomPitch) { heard.emplace_back(name, randomPitch); });
        rig.Run(0.1f);
        rig.OfferOrder(c.character, 6.f);
        rig.orders->TerimaOrderan();
        rig.heldSpeed = 5.f;
        ASSERT_TRUE(rig.RunUntilFlag([&] { return rig.Aboard(); }, 4.f));
        rig.tujuan->transform().SetPosition(rig.bike.root->transform().position() + Vec3{0, 0, 6.f});
        rig.tujuan->SetActive(true);
        rig.heldSpeed = 3.f;
        ASSERT_TRUE(rig.RunUntilFlag([&] { return !rig.Aboard(); }, 5.f));
        // Compares the whole list: one effect in the entire ride, the right voice, with random
        // pitch on.
        EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{c.voice, true}})) << c.voice;
    }
}

}  // namespace
}  // namespace narik
