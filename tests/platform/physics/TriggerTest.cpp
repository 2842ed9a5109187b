/*
 * Follows the life of a trigger overlap: enter, stays and exit as a body passes through, and the
 * exit that is owed when an object is deactivated or destroyed while inside. Event logs on both
 * objects record what each one hears, in order. Most tests share a scene with a trigger cube and a
 * weightless ball that starts outside it; the ball is either given a velocity or placed at the
 * centre before the first step.
 */
#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

using test::EventLog;
using test::PhysicsTestScene;

struct TriggerScene : PhysicsTestScene {
    // Both objects are declared ahead of the logs, which are added to them during member
    // initialisation.
    GameObject& zone = engine.CreateObject("zone");
    GameObject& ball = engine.CreateObject("ball");
    EventLog& zoneLog = zone.AddComponent<EventLog>();
    EventLog& ballLog = ball.AddComponent<EventLog>();
    Rigidbody* body = nullptr;
    TriggerScene() {
        zone.AddComponent<BoxCollider>(Vec3{2, 2, 2}).SetIsTrigger(true);
        // Starts 1.75 m short of the zone's face at -1, counting the ball's radius, so nothing
        // overlaps at first.
        ball.transform().SetPosition({0, 0, -3});
        ball.AddComponent<SphereCollider>(0.25f);
        body = &ball.AddComponent<Rigidbody>(1.f);
        body->SetUseGravity(false);
    }
};

TEST(PhysicsTriggers, body_passing_through_gets_enter_stays_then_exit_on_both_sides) {
    TriggerScene s;
    s.body->SetVelocity({0, 0, 5});  // 6 m at 5 m/s, through a 2 m zone
    s.Run(1.2f);
    for (EventLog* log : {&s.zoneLog, &s.ballLog}) {
        const std::string other = log == &s.zoneLog ? "ball" : "zone";
        ASSERT_FALSE(log->events.empty());
        // Checking the first and last entries as well as the counts fixes the order: no stay may
        // come before the enter or after the exit.
        EXPECT_EQ(log->events.front(), "TriggerEnter:" + other);
        EXPECT_EQ(log->events.back(), "TriggerExit:" + other);
        EXPECT_EQ(log->Count("TriggerEnter:" + other), 1);
        EXPECT_EQ(log->Count("TriggerExit:" + other), 1);
        // 2.5 m of overlap (zone plus the ball's diameter) at 0.1 m per step.
        EXPECT_NEAR(log->Count("TriggerStay:" + other), 24, 3);
    }
    EXPECT_NEAR(s.ball.transform().position().z, 3.f, 0.05f) << "a trigger does not push";
}

TEST(PhysicsTriggers, deactivating_an_object_inside_sends_exit_and_reactivating_enters_again) {
    TriggerScene s;
    s.ball.transform().SetPosition({0, 0, 0});
    s.Run(0.1f);
    ASSERT_EQ(s.zoneLog.Count("TriggerEnter:ball"), 1);
    s.ball.SetActive(false);
    // Checked with no step in between, so the exit has to be sent from within SetActive itself.
    EXPECT_EQ(s.zoneLog.Count("TriggerExit:ball"), 1) << "exit is sent when the object leaves the world";
    // Taken after the deactivation, so anything the ball heard at that moment is already counted
    // and only later events would show.
    int ballEvents = static_cast<int>(s.ballLog.events.size());
    s.Run(0.2f);
    EXPECT_EQ(s.zoneLog.events.back(), "TriggerExit:ball");
    EXPECT_EQ(static_cast<int>(s.ballLog.events.size()), ballEvents) << "an inactive object hears nothing";
    s.ball.SetActive(true);
    s.Run(0.1f);
    // Two in total: the overlap is forgotten on exit, so coming back in the same place counts as a
    // new enter.
    EXPECT_EQ(s.zoneLog.Count("TriggerEnter:ball"), 2);
}

// Deactivates whatever enters it, from inside the event: the exit must still come, after the dispatch.
class Swallower : public Component {
  public:
    // Changes the set of overlapping objects while events about them are still being sent.
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST(PhysicsTriggers, object_deactivated_from_an_enter_handler_exits_after_the_dispatch) {
    TriggerScene s;
    s.zone.AddComponent<Swallower>();
    s.ball.transform().SetPosition({0, 0, 0});
    s.Run(0.1f);
    EXPECT_FALSE(s.ball.activeSelf());
    // The whole log is compared: one enter, one exit and no stay, although several steps ran.
    EXPECT_EQ(s.zoneLog.events, (std::vector<std::string>{"TriggerEnter:ball", "TriggerExit:ball"}));
}

TEST(PhysicsTriggers, destroying_an_object_inside_sends_exit) {
    TriggerScene s;
    s.ball.transform().SetPosition({0, 0, 0});
    s.Run(0.1f);
    s.engine.Destroy(s.ball);
    // The exit is looked for only after more steps, so unlike deactivation this does not require
    // it at the moment of the call. The ball is not touched again once destroyed.
    s.Run(0.1f);
    EXPECT_EQ(s.zoneLog.Count("TriggerExit:ball"), 1);
}

TEST(PhysicsTriggers, trigger_on_a_child_of_a_body_reports_to_the_body_object_too) {
    PhysicsTestScene s;
    GameObject& zone = s.engine.CreateObject("zone");
    // Solid this time; the trigger is the sphere carried by the bike, which has no solid collider
    // of its own and so is not stopped.
    zone.AddComponent<BoxCollider>(Vec3{2, 2, 2});
    GameObject& bike = s.engine.CreateObject("bike");
    bike.transform().SetPosition({0, 0, -4});
    auto& rb = bike.AddComponent<Rigidbody>(100.f);
    rb.SetUseGravity(false);
    auto& bikeLog = bike.AddComponent<EventLog>();
    GameObject& reach = s.engine.CreateObject("reach", &bike.transform());
    reach.AddComponent<SphereCollider>(1.f).SetIsTrigger(true);
    auto& reachLog = reach.AddComponent<EventLog>();
    // The sphere's front starts at -3 and needs 2 m to reach the box's face at -1, about half a
    // second of the one run.
    rb.SetVelocity({0, 0, 4});
    s.Run(1.f);
    EXPECT_EQ(reachLog.Count("TriggerEnter:zone"), 1);
    EXPECT_EQ(bikeLog.Count("TriggerEnter:zone"), 1);
    // The child must have travelled with the body, not just have been tested at the right place.
    EXPECT_NEAR(reach.transform().position().z, bike.transform().position().z, 1e-4f);
}

}  // namespace
}  // namespace narik
