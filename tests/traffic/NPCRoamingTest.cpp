/*
 * Follows one pedestrian as it wanders along a street, notices cars and backs away from them. The
 * fixture spawns it and keeps pointers to its roaming, agent and animator components, and the
 * tests run frames and read their state. Most of the obstacle tests first let it walk a while,
 * then put an object at a distance measured from its current position and heading and run a single
 * frame to see whether it reacts. Others check the pace and range of a long walk and the recovery
 * when there is no navigation mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameLayers.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Animator.h"
#include "traffic/NPCRoaming.h"
#include "traffic/PedestrianStreet.h"

namespace narik {
namespace {

using test::PedestrianStreet;

// Distance over the ground only; differences in height do not count.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NPCRoamingStreet : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(street.built);
        npc = street.engine.Instantiate("Pejalan_0", PedestrianStreet::kCentre + Vec3{0, 0, -30.f});
        ASSERT_NE(npc, nullptr);
        roaming = npc->GetComponent<NPCRoaming>();
        agent = npc->GetComponent<NavMeshAgent>();
        anim = npc->GetComponent<Animator>();
    }
    bool Walking() const { return anim->GetBool("walk"); }
    Vec3 Position() const { return npc->transform().position(); }
    // Flattened and brought back to unit length, so that multiplying it by a number gives that
    // many metres along the ground.
    Vec3 Forward() const {
        Vec3 f = npc->transform().forward();
        f.y = 0;
        return f.Normalized();
    }
    // Runs until the pedestrian is under way at a steady pace, a few metres into its walk.
    void WalkAWhile() {
        const Vec3 start = Position();
        ASSERT_TRUE(street.RunUntil(
            [&] { return Walking() && Flat(Position(), start) > 1.5f && agent->velocity().Length() > 0.5f; },
            20.f));
    }

    PedestrianStreet street;
    GameObject* npc = nullptr;
    NPCRoaming* roaming = nullptr;
    NavMeshAgent* agent = nullptr;
    Animator* anim = nullptr;
};

TEST_F(NPCRoamingStreet, wanders_from_destination_to_destination_on_the_road_at_a_walking_pace) {
    const Vec3 start = Position();
    float farthest = 0.f, fastest = 0.f;
    int arrivals = 0;
    bool wasWandering = false;
    for (float t = 0; t < 90.f; t += street.kFrame) {
        street.engine.Frame(street.kFrame);
        EXPECT_TRUE(PedestrianStreet::OnRoad(Position(), 0.5f)) << Position().x << "," << Position().z;
        farthest = std::max(farthest, Flat(Position(), start));
        fastest = std::max(fastest, agent->velocity().Length());
        // An arrival is the frame on which wandering switches from on to off, so a long pause at a
        // destination still counts once.
        if (wasWandering && !roaming->isWandering()) ++arrivals;
        wasWandering = roaming->isWandering();
        if (roaming->isWandering()) {
            EXPECT_GE(agent->speed, roaming->minWalkSpeed);
            EXPECT_LE(agent->speed, roaming->maxWalkSpeed);
        }
    }
    EXPECT_GT(farthest, 10.f);
    // The small margin is for the measured velocity, which may slightly exceed the speed set on
    // the agent.
    EXPECT_LE(fastest, roaming->maxWalkSpeed + 0.05f);
    EXPECT_GE(arrivals, 1) << "reached a destination and chose the next";
    // The mask holds a single bit, that of area 3, so no other area can be part of a route.
    EXPECT_EQ(agent->areaMask, 1 << 3) << "routes keep to the road";
}

TEST_F(NPCRoamingStreet, backs_away_from_a_car_in_front_stands_then_goes_somewhere_new) {
    WalkAWhile();
    const Vec3 seenAt = Position();
    const Vec3 ahead = Forward();
    GameObject& car = street.Car(seenAt + ahead * 1.6f);
    street.engine.Frame(street.kFrame);
    ASSERT_TRUE(roaming->isHandlingCollision());
    // Walks back, up to five metres, away from the car.
    float farthestBack = 0.f;
    // The condition doubles as a probe. It projects the way covered since the sighting onto the
    // old heading, so four metres straight back read as 4 and sideways steps add nothing. The
    // greatest value is kept until the reaction ends.
    ASSERT_TRUE(street.RunUntil(
        [&] {
            farthestBack = std::max(farthestBack, Vec3::Dot(seenAt - Position(), ahead));
            return !roaming->isHandlingCollision();
        },
        12.f));
    EXPECT_GT(farthestBack, 3.f);
    // Five metres of backing away plus some slack for stopping.
    EXPECT_LT(Flat(Position(), seenAt), 5.6f);
    EXPECT_GT(Flat(Position(), car.transform().position()), 4.f);
    // Then stands there for the idle time.
    const Vec3 stoodAt = Position();
    // Stops 0.3 s before the idle time ends, when it must still be standing. The further second
    // below then reaches 0.7 s beyond it.
    street.Run(roaming->idleTime - 0.3f);
    EXPECT_FALSE(Walking());
    EXPECT_LT(Flat(Position(), stoodAt), 0.3f);
    // And picks somewhere new.
    street.Run(1.f);
    EXPECT_TRUE(roaming->isWandering());
    EXPECT_TRUE(Walking());
}

struct ObstacleCase {
    const char* what;
    float angle;     // degrees off the pedestrian's forward, positive to its right
    float distance;  // from the pedestrian to the thing's centre
    const char* tag;
    bool reacts;
};

class NPCRoamingSensors : public NPCRoamingStreet, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(NPCRoamingSensors, any_of_the_three_rays_seeing_a_car_makes_it_back_away) {
    const ObstacleCase& c = GetParam();
    WalkAWhile();
    // Turning the heading about the vertical keeps the object level. At 30 degrees and 1.5 m it
    // lands about 0.75 m to the right and 1.3 m ahead.
    const Vec3 direction = Quat::AngleAxis(c.angle, Vec3::Up()) * Forward();
    // The box is only 0.4 wide, so at this distance it covers a narrow angle and a reaction can be
    // tied to the bearing under test.
    GameObject& thing = street.Car(Position() + direction * c.distance, {0.4f, 1.5f, 0.4f});
    // Replacing the tag after creation keeps shape and place the same, so only the tag tells a
    // post or a pedestrian from a car.
    thing.tag = c.tag;
    street.engine.Frame(street.kFrame);
    EXPECT_EQ(roaming->isHandlingCollision(), c.reacts) << c.what;
}

// The cases at zero degrees bracket the reach: a centre at 1.5 m is noticed and one at 2.5 m is
// not. The cases from 75 degrees outwards show that the sides and back are not watched.
INSTANTIATE_TEST_SUITE_P(Rays, NPCRoamingSensors,
                         ::testing::Values(ObstacleCase{"car ahead", 0.f, 1.5f, "Mobil", true},
                                           ObstacleCase{"car on the left", -30.f, 1.5f, "Mobil", true},
                                           ObstacleCase{"car on the right", 30.f, 1.5f, "Mobil", true},
                                           ObstacleCase{"car well off to the side", 75.f, 1.5f, "Mobil",
                                                        false},
                                           ObstacleCase{"car beside", -90.f, 1.f, "Mobil", false},
                                           ObstacleCase{"car behind", 180.f, 1.f, "Mobil", false},
                                           ObstacleCase{"car beyond reach", 0.f, 2.5f, "Mobil", false},
                                           ObstacleCase{"a post ahead", 0.f, 1.5f, "Untagged", false},
                                           ObstacleCase{"a pedestrian ahead", 0.f, 1.5f, "NPC", false}),
                         [](const ::testing::TestParamInfo<ObstacleCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "car ahead" becomes "car_ahead".
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(NPCRoamingStreet, a_wall_between_it_and_the_car_hides_the_car) {
    WalkAWhile();
    GameObject& wall = street.engine.CreateObject("Tembok");
    wall.layer = layers::kBuilding;
    // At 0.8 m the wall stands halfway to the car and faces the pedestrian. A ray 30 degrees off
    // the heading is about 0.46 m to the side there, well inside the 1.5 m the wall extends each
    // way, so it covers the slanting rays too.
    wall.transform().SetPositionAndRotation(Position() + Forward() * 0.8f + Vec3{0, 1.f, 0},
                                            Quat::LookRotation(Forward()));
    wall.AddComponent<BoxCollider>(Vec3{3.f, 2.f, 0.1f});
    street.Car(Position() + Forward() * 1.6f);
    street.engine.Frame(street.kFrame);
    EXPECT_FALSE(roaming->isHandlingCollision());
    // Without the wall the same car is seen.
    wall.SetActive(false);
    street.engine.Frame(street.kFrame);
    EXPECT_TRUE(roaming->isHandlingCollision());
}

TEST_F(NPCRoamingStreet, with_nowhere_to_back_away_to_it_pauses_and_then_walks_on_again) {
    WalkAWhile();
    // The car appears as the road drops out of the navigation mesh: no point lies behind.
    street.nav.SetData(nullptr);
    street.Car(Position() + Forward() * 1.6f);
    street.engine.Frame(street.kFrame);
    // Longer than the whole pause, so a state still waiting for the retreat to finish would show
    // up in the checks below.
    street.Run(roaming->idleTime + 0.5f);
    EXPECT_FALSE(roaming->isHandlingCollision()) << "not waiting for a backing-away that never starts";
    EXPECT_FALSE(roaming->isWandering());
    EXPECT_FALSE(Walking());
    // With a road under it again it goes on wandering.
    ASSERT_TRUE(street.nav.Build(NavMeshBuilder::CollectSources(street.engine), [] {
        NavMeshBuildSettings s;
        s.cellSize = 0.2f;
        s.tileSize = 64;
        return s;
    }()));
    const Vec3 before = Position();
    // The car is not removed, so the pedestrian has to get two metres away, in whatever direction,
    // with the obstacle still there.
    EXPECT_TRUE(street.RunUntil([&] { return Flat(Position(), before) > 2.f; }, 20.f));
}

}  // namespace
}  // namespace narik
