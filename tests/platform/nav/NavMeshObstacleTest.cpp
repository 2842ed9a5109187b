/*
 * Steps an engine frame by frame to see a walker go round a thing that carries an obstacle, and
 * straight through one that does not. Yard sets up the ground, its mesh and one walker; Cross then
 * moves the thing, runs the frames and reports whether the walker arrived and how near the two
 * came. Other checks follow the obstacle out of the crowd and back as its object leaves the mesh,
 * returns or is switched off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavTestScenes.h"
#include "platform/nav/Navigation.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kWalkerRadius = 0.4f;

// Leaves height out, so a walker standing slightly above the thing's origin does not seem farther
// away.
float GroundDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// An open 40 m yard; a walker crosses it along z = 20 from x = 5 to x = 35, where a thing stands or
// comes toward it in the middle.
struct Yard {
    Yard() {
        nav = &InstallNavigation(engine);
        GameObject& ground = engine.CreateObject("Ground");
        // Half the slab's thickness below zero, so the ground's top lies at y = 0 and it covers 0
        // to 40 in x and z.
        ground.transform().SetPosition({20, -0.25f, 20});
        ground.AddComponent<NavMeshSource>(Vec3{40, 0.5f, 40}, "Walkable");
        // EXPECT, because a GoogleTest ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(nav->Build(NavMeshBuilder::CollectSources(engine), navtest::SmallSceneSettings()));
        GameObject& walker = engine.CreateObject("Walker");
        walker.transform().SetPosition({5, 0, 20});
        agent = &walker.AddComponent<NavMeshAgent>();
        agent->speed = 1.5f;
        agent->radius = kWalkerRadius;
        agent->stoppingDistance = 0.3f;
    }

    struct Crossing {
        bool arrived = false;
        float closest = 1e9f;  // metres between the walker's middle and the thing's
    };
    // The walk across, with the thing moving at `velocity` from where it stands.
    Crossing Cross(GameObject& thing, Vec3 velocity) {
        // One frame runs first, so the engine has updated the newly added components before a
        // destination is set.
        engine.Frame(kFrame);
        EXPECT_TRUE(agent->SetDestination({35, 0, 20}));
        Crossing c;
        // The way is 30 m, about 20 s at 1.5 m/s. The limit of 40 s leaves time for a detour and
        // ends the loop if the walker gets stuck.
        for (float t = 0; t < 40.f && !c.arrived; t += kFrame) {
            thing.transform().SetPosition(thing.transform().position() + velocity * kFrame);
            engine.Frame(kFrame);
            c.closest = std::min(c.closest,
                                 GroundDistance(agent->transform().position(), thing.transform().position()));
            // hasPath is asked first, so a remaining distance read while there is no path cannot
            // pass for an arrival.
            c.arrived = agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance;
        }
        return c;
    }

    Engine engine;
    NavMesh* nav = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST(NavMeshObstacle, walkers_go_round_a_standing_or_oncoming_obstacle_instead_of_through_it) {
    struct Case {
        const char* what;
        float radius;
        Vec3 start;
        Vec3 velocity;
    };
    // In the last case the two close in at 2.5 m/s over 23 m, so they would meet after about 9 s
    // near x = 19, well inside the yard.
    const Case cases[] = {
        {"a parked scooter", 1.1f, {20, 0, 20}, {}},
        {"a person standing", 0.4f, {20, 0, 20}, {}},
        {"a scooter rolling toward the walker", 1.1f, {28, 0, 20}, {-1.f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, so no thing or walker is left over from the one before.
        Yard yard;
        GameObject& thing = yard.engine.CreateObject("Thing");
        thing.transform().SetPosition(c.start);
        NavMeshObstacle& obstacle = thing.AddComponent<NavMeshObstacle>();
        obstacle.radius = c.radius;
        const Yard::Crossing crossing = yard.Cross(thing, c.velocity);
        EXPECT_TRUE(obstacle.inCrowd());
        // With these radii the limit is 1.3 m for a scooter and 0.6 m for a person.
        EXPECT_TRUE(crossing.arrived) << "walked on past it";
        // The crowd's push apart lets a little overlap happen for a frame; never a walk through.
        EXPECT_GE(crossing.closest, c.radius + kWalkerRadius - 0.2f);
    }
}

TEST(NavMeshObstacle, without_the_obstacle_the_walker_goes_straight_through_the_middle) {
    Yard yard;
    GameObject& thing = yard.engine.CreateObject("Thing");
    thing.transform().SetPosition({20, 0, 20});
    const Yard::Crossing crossing = yard.Cross(thing, {});
    EXPECT_TRUE(crossing.arrived);
    // Below the smallest limit used above, 0.6 m, so a walk through a thing could not pass those
    // checks.
    EXPECT_LT(crossing.closest, 0.3f) << "so the cases above do test a way through it";
}

TEST(NavMeshObstacle, an_obstacle_off_the_mesh_leaves_the_crowd_and_joins_it_again_when_back) {
    Yard yard;
    Engine& engine = yard.engine;
    GameObject& thing = engine.CreateObject("Thing");
    thing.transform().SetPosition({20, 0, 20});
    NavMeshObstacle& obstacle = thing.AddComponent<NavMeshObstacle>();
    engine.Frame(kFrame);
    EXPECT_TRUE(obstacle.inCrowd());
    // Well outside the 40 m yard. The crowd is looked at only after a frame has run, here and
    // after each change below.
    thing.transform().SetPosition({80, 0, 80});
    engine.Frame(kFrame);
    EXPECT_FALSE(obstacle.inCrowd());
    thing.transform().SetPosition({20, 0, 20});
    engine.Frame(kFrame);
    EXPECT_TRUE(obstacle.inCrowd());
    // The thing stands on the mesh again, so only its being inactive can take it out of the crowd.
    thing.SetActive(false);
    engine.Frame(kFrame);
    EXPECT_FALSE(obstacle.inCrowd());
}

}  // namespace
}  // namespace narik
