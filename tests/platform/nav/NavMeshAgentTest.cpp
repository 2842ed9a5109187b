/*
 * Walks agents over small navigation meshes and checks how they follow, keep, lose and regain a
 * path. Most tests use the fixture's yard with one wall; the rest build a road network, a long
 * strip, or a mesh that is finished while frames are already running. A test places an agent,
 * normally runs one frame so that it joins the mesh, sets a destination and then steps frames
 * while reading positions. Step size is fixed, so time limits are in game seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavTestScenes.h"
#include "platform/nav/Navigation.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The mesh's surface sits up to a voxel (0.2 m) above the geometry, so positions compare on the ground.
float GroundDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The yard with its wall, made of scene objects carrying navigation sources, as the city is.
class NavAgentScene : public ::testing::Test {
  protected:
    // Builds the mesh from the scene objects, so the ground and the wall must be placed before the
    // sources are collected. The ASSERT ends the setup if the build fails.
    void SetUp() override {
        nav = &InstallNavigation(engine);
        GameObject& ground = engine.CreateObject("Ground");
        // The slab is 0.5 high and centred at -0.25, which puts its top at y = 0. It covers 0 to
        // 40 on both x and z.
        ground.transform().SetPosition({20, -0.25f, 20});
        ground.AddComponent<NavMeshSource>(Vec3{40, 0.5f, 40}, "Walkable");
        GameObject& wall = engine.CreateObject("Wall");
        // The wall fills x from 19 to 21 and z from 8 to 40. The way round it is therefore the gap
        // at z below 8.
        wall.transform().SetPosition({20, 1.5f, 24});
        wall.AddComponent<NavMeshSource>(Vec3{2, 3, 32}, "Not Walkable");
        ASSERT_TRUE(nav->Build(NavMeshBuilder::CollectSources(engine), navtest::SmallSceneSettings()));
    }

    // Sets the position before adding the component, so the agent starts from there. The reference
    // belongs to the engine's object and is valid as long as that object is.
    NavMeshAgent& MakeAgent(Vec3 at, float stoppingDistance = 0.5f) {
        GameObject& walker = engine.CreateObject("Walker");
        walker.transform().SetPosition(at);
        NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
        agent.speed = 3.f;
        agent.radius = 0.4f;
        agent.stoppingDistance = stoppingDistance;
        return agent;
    }

    // Runs frames until `done` or `seconds` of game time pass; checks the wall is never crossed.
    template <typename Done>
    bool RunUntil(NavMeshAgent& agent, float seconds, Done done) {
        // 40 seconds come to about 2400 frames. The condition is tested after each frame, so at
        // least one frame runs before it can succeed.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            engine.Frame(kFrame);
            const Vec3 p = agent.transform().position();
            EXPECT_FALSE(navtest::kWall.Contains(p.x, p.z, 0.2f)) << p.x << "," << p.z;
            if (done()) return true;
        }
        return false;
    }

    Engine engine;
    // Set in SetUp and not owned by the fixture, which never deletes it.
    NavMesh* nav = nullptr;
};

TEST_F(NavAgentScene, agent_walks_round_the_wall_and_stops_within_its_stopping_distance) {
    NavMeshAgent& agent = MakeAgent({10, 0, 30}, 1.f);
    // Lets the agent join the mesh before it is given a destination.
    engine.Frame(kFrame);
    const Vec3 destination{30, 0, 30};
    ASSERT_TRUE(agent.SetDestination(destination));
    // The request is accepted at once, but the path itself is only worked out later, so for now it
    // is pending and not yet there.
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    // hasPath() has to be checked first: without a path the remaining distance can read 0, which
    // would look like an arrival. Start and goal lie on either side of the wall at z = 30, so the
    // agent must go down to the gap and back.
    ASSERT_TRUE(RunUntil(agent, 40.f, [&] { return agent.hasPath() && agent.remainingDistance() <= 1.f; }));
    // Stands still there, a little later too.
    RunUntil(agent, 1.f, [] { return false; });
    const Vec3 p = agent.transform().position();
    EXPECT_LE(GroundDistance(p, destination), 1.f + 0.1f);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(agent.velocity().Length(), 0.1f);
    EXPECT_NEAR(p.y, 0.f, 0.25f);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavAgentScene, with_no_stopping_distance_the_agent_stands_on_its_destination) {
    NavMeshAgent& agent = MakeAgent({5, 0, 5}, 0.f);
    engine.Frame(kFrame);
    const Vec3 destination{12, 0, 14};
    ASSERT_TRUE(agent.SetDestination(destination));
    // The remaining distance must come down to exactly zero, although the object itself may stand
    // a few centimetres off, as the next check allows.
    ASSERT_TRUE(RunUntil(agent, 20.f, [&] { return agent.hasPath() && agent.remainingDistance() <= 0.f; }));
    EXPECT_LT(GroundDistance(agent.transform().position(), destination), 0.06f);
}

TEST_F(NavAgentScene, the_agent_turns_toward_where_it_walks) {
    NavMeshAgent& agent = MakeAgent({5, 0, 5});
    agent.angularSpeed = 360.f;
    engine.Frame(kFrame);
    ASSERT_TRUE(agent.SetDestination({5, 0, 35}));  // straight along +z
    RunUntil(agent, 2.f, [] { return false; });
    const Vec3 forward = agent.transform().forward();
    // 0.95 is the cosine of about 18 degrees, so the agent must face +z to within that angle.
    EXPECT_GT(forward.z, 0.95f);
}

TEST_F(NavAgentScene, a_disabled_agent_leaves_the_crowd_and_stays_put) {
    NavMeshAgent& agent = MakeAgent({5, 0, 5});
    engine.Frame(kFrame);
    ASSERT_TRUE(agent.isOnNavMesh());
    EXPECT_EQ(nav->agentCount(), 1u);
    agent.SetDestination({5, 0, 35});
    RunUntil(agent, 0.5f, [] { return false; });
    agent.SetEnabled(false);
    // No frame has run since the agent was disabled, so it must have left the crowd within the
    // call itself.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(nav->agentCount(), 0u);
    EXPECT_FALSE(agent.hasPath());
    const Vec3 stoppedAt = agent.transform().position();
    RunUntil(agent, 0.5f, [] { return false; });
    // An exact comparison: a disabled agent may not write to the transform at all.
    EXPECT_EQ(agent.transform().position(), stoppedAt);

    agent.SetEnabled(true);
    // Joining again takes a frame, unlike leaving.
    engine.Frame(kFrame);
    EXPECT_TRUE(agent.isOnNavMesh());
    // Switching off the whole object must also remove the agent, though the component itself is
    // still enabled.
    agent.gameObject().SetActive(false);
    EXPECT_EQ(nav->agentCount(), 0u);
}

TEST_F(NavAgentScene, a_stopped_agent_keeps_its_path_and_goes_on_when_released) {
    NavMeshAgent& agent = MakeAgent({5, 0, 5});
    engine.Frame(kFrame);
    agent.SetDestination({5, 0, 35});
    RunUntil(agent, 1.f, [] { return false; });
    agent.isStopped = true;
    // Two seconds give the agent time to brake. Only then is its place noted, and it may drift
    // less than a centimetre in the next half second.
    RunUntil(agent, 2.f, [] { return false; });
    const Vec3 heldAt = agent.transform().position();
    RunUntil(agent, 0.5f, [] { return false; });
    EXPECT_LT(Vec3::Distance(agent.transform().position(), heldAt), 0.01f);
    EXPECT_TRUE(agent.hasPath());
    agent.isStopped = false;
    EXPECT_TRUE(RunUntil(agent, 20.f, [&] { return agent.hasPath() && agent.remainingDistance() <= 0.5f; }));
}

TEST_F(NavAgentScene, an_object_moved_by_the_game_takes_its_agent_along) {
    NavMeshAgent& agent = MakeAgent({5, 0, 5});
    engine.Frame(kFrame);
    agent.transform().SetPosition({30, 0, 30});
    // The agent picks up the new position of its object in the next frame instead of pulling it
    // back to where it was.
    engine.Frame(kFrame);
    EXPECT_LT(GroundDistance(agent.transform().position(), {30, 0, 30}), 0.05f);
    // Warp needs no frame: the object has moved when it returns. The point is 2 m above the ground
    // and still finds the mesh below.
    ASSERT_TRUE(agent.Warp({35, 2, 10}));
    EXPECT_LT(GroundDistance(agent.transform().position(), {35, 0, 10}), 0.05f);
    // The yard ends at 40, so there is no mesh near this point and the call reports failure.
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
}

TEST_F(NavAgentScene, reset_path_forgets_the_destination) {
    NavMeshAgent& agent = MakeAgent({5, 0, 5});
    engine.Frame(kFrame);
    agent.SetDestination({5, 0, 35});
    RunUntil(agent, 0.5f, [] { return false; });
    ASSERT_TRUE(agent.hasPath());
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0.f);
    // The agent was walking when its path was dropped, so it gets a second to slow down before its
    // speed is read.
    RunUntil(agent, 1.f, [] { return false; });
    EXPECT_LT(agent.velocity().Length(), 0.1f);
}

TEST(NavAgentRoad, an_agent_with_a_road_mask_walks_round_by_the_road) {
    Engine engine;
    NavMesh& nav = InstallNavigation(engine);
    ASSERT_TRUE(nav.Build(navtest::YardWithRoads(true), navtest::SmallSceneSettings()));
    GameObject& walker = engine.CreateObject("Walker");
    walker.transform().SetPosition({2, 0, 2});
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    // A mask with the single road bit set: ground of other areas is closed to this agent, even
    // where it would be shorter.
    agent.areaMask = 1 << navtest::kRoadArea;
    agent.speed = 6.f;
    agent.radius = 0.3f;
    agent.stoppingDistance = 0.5f;
    engine.Frame(kFrame);
    ASSERT_TRUE(agent.SetDestination({38, 0, 2}));
    bool arrived = false;
    for (int frame = 0; frame < 60 * 40 && !arrived; ++frame) {
        engine.Frame(kFrame);
        const Vec3 p = walker.transform().position();
        // An ASSERT and not an EXPECT, so the test ends at the first step off the road instead of
        // reporting each later frame.
        ASSERT_TRUE(navtest::OnAnyRoad(p.x, p.z, 0.05f)) << p.x << "," << p.z;
        arrived = agent.hasPath() && agent.remainingDistance() <= agent.stoppingDistance;
    }
    EXPECT_TRUE(arrived);
}

TEST(NavAgentLongRoute, an_agent_reaches_a_destination_beyond_one_corridor) {
    // A 900 m strip cut into 3.2 m tiles: the route crosses far more polygons than a crowd corridor
    // holds, so the crowd has to plan it again on the way.
    Engine engine;
    NavMesh& nav = InstallNavigation(engine);
    NavGeometry strip;
    navtest::AddSlab(strip, {0, 0, 900, 6}, navareas::kWalkable);
    NavMeshBuildSettings settings = navtest::SmallSceneSettings();
    // Counted in voxels: 16 of 0.2 m give the 3.2 m tiles. Smaller tiles cut the strip into more
    // polygons.
    settings.tileSize = 16;
    ASSERT_TRUE(nav.Build(strip, settings));
    // Guards the point of the test: with too few polygons the route would fit into one corridor
    // and no new planning would be needed.
    ASSERT_GT(nav.data()->polygonCount(), 256);
    GameObject& walker = engine.CreateObject("Walker");
    walker.transform().SetPosition({2, 0, 3});
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    // 895 m at 25 m/s take about 36 seconds, well inside the 120 seconds that the loop allows.
    agent.speed = 25.f;
    agent.acceleration = 50.f;
    agent.stoppingDistance = 1.f;
    engine.Frame(kFrame);
    const Vec3 destination{897, 0, 3};
    ASSERT_TRUE(agent.SetDestination(destination));
    bool arrived = false;
    for (int frame = 0; frame < 60 * 120 && !arrived; ++frame) {
        engine.Frame(kFrame);
        arrived = agent.hasPath() && agent.remainingDistance() <= agent.stoppingDistance;
    }
    EXPECT_TRUE(arrived) << "stuck at x = " << walker.transform().position().x;
    EXPECT_LT(GroundDistance(walker.transform().position(), destination), 1.2f);
}

TEST(NavAgentWaiting, an_agent_made_before_the_mesh_walks_once_it_is_built) {
    Engine engine;
    NavMesh& nav = InstallNavigation(engine);
    GameObject& walker = engine.CreateObject("Walker");
    walker.transform().SetPosition({5, 0, 5});
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    // With no mesh yet the destination is still accepted and remembered. It stays pending until
    // the agent can join a mesh.
    EXPECT_TRUE(agent.SetDestination({5, 0, 30}));
    engine.Frame(kFrame);
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.isOnNavMesh());
    // Returns while the build goes on, so nothing may be expected of the mesh until frames have
    // run.
    nav.StartBuild(navtest::YardWithWall(), navtest::SmallSceneSettings());
    // Frames go on (a real frame's worth of time each) while the mesh is built beside them.
    for (int frame = 0; frame < 5000 && !agent.hasPath(); ++frame) {
        engine.Frame(kFrame);
        // A frame here takes almost no real time, so without the pause the 5000 frames could be
        // used up before the build is done.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(nav.isBuilding());
    EXPECT_TRUE(agent.hasPath());
    // The loop stops at the first frame with a path, so the walker must have begun to move from z
    // = 5 by then.
    EXPECT_GT(walker.transform().position().z, 5.f);
}

}  // namespace
}  // namespace narik
