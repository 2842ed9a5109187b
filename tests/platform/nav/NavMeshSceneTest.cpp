#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTestScenes.h"
#include "platform/nav/Navigation.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;
const Vec3 kInTheYard{5, 0, 5};

// A "Yard" scene that puts a mesh of its own in use, and a "Room" scene without navigation.
Engine& WithYardAndRoom(Engine& engine) {
    engine.RegisterScene("Yard", [](Engine& e) {
        e.CreateObject("yard");
        e.service<NavMesh>()->SetData(
            NavMeshBuilder::Build(navtest::YardWithWall(), navtest::SmallSceneSettings()));
    });
    engine.RegisterScene("Room", [](Engine& e) { e.CreateObject("room"); });
    return engine;
}

bool OnTheMesh(const NavMesh& nav) {
    NavMeshHit hit;
    return nav.SamplePosition(kInTheYard, 1.f, NavMesh::kAllAreas, hit);
}

TEST(NavMeshScenes, the_mesh_goes_with_the_scene_that_put_it_in_use_and_comes_back_with_it) {
    Engine engine;
    NavMesh& nav = InstallNavigation(engine);
    WithYardAndRoom(engine);
    engine.LoadScene("Yard");
    ASSERT_FALSE(nav.empty());
    ASSERT_TRUE(OnTheMesh(nav));
    const int tiles = nav.data()->tileCount();
    const unsigned yardMesh = nav.meshGeneration();

    engine.LoadScene("Room");
    engine.Frame(kFrame);
    EXPECT_TRUE(nav.empty());
    EXPECT_EQ(nav.crowd(), nullptr);
    EXPECT_FALSE(OnTheMesh(nav));
    EXPECT_NE(nav.meshGeneration(), yardMesh) << "work begun on the yard's mesh must see it went";

    engine.LoadScene("Yard");
    ASSERT_FALSE(nav.empty());
    EXPECT_EQ(nav.data()->tileCount(), tiles);
    EXPECT_NE(nav.crowd(), nullptr);
    EXPECT_TRUE(OnTheMesh(nav));
}

TEST(NavMeshScenes, a_build_still_running_when_its_scene_goes_is_not_put_in_use) {
    Engine engine;
    NavMesh& nav = InstallNavigation(engine);
    WithYardAndRoom(engine);
    engine.LoadScene("Room");
    nav.StartBuild(navtest::YardWithWall(), navtest::SmallSceneSettings());
    engine.LoadScene("Yard");  // builds its own; the room's build is for a scene that is gone
    const unsigned yardMesh = nav.meshGeneration();
    EXPECT_FALSE(nav.FinishBuild(/*wait=*/true));
    EXPECT_FALSE(nav.isBuilding());
    EXPECT_EQ(nav.meshGeneration(), yardMesh);
    EXPECT_TRUE(OnTheMesh(nav));

    // A build started in the scene that stays is put in use as before.
    nav.StartBuild(navtest::YardWithWall(), navtest::SmallSceneSettings());
    EXPECT_TRUE(nav.FinishBuild(/*wait=*/true));
    EXPECT_NE(nav.meshGeneration(), yardMesh);
    EXPECT_TRUE(OnTheMesh(nav));
}

}  // namespace
}  // namespace narik
