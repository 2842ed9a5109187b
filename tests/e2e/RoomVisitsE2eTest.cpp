#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderWorld.h"
#include "player/PindahScenePlayer.h"
#include "player/PlayerPindahSceneCollider.h"
#include "tests/support/StreetFixture.h"

namespace narik {
namespace {

using test::StreetFixture;

// What the engine holds for a scene, counted the moment the scene is built (before its first
// frame, so the street's traffic has not spawned yet).
struct LiveCounts {
    std::size_t objects = 0;
    int physicsObjects = 0;
    std::size_t renderers = 0, lights = 0, cameras = 0;
    int navTiles = 0, navPolygons = 0;
    bool navCrowd = false;
    std::size_t navAgents = 0;
    std::size_t routines = 0;

    static LiveCounts Of(Engine& engine) {
        LiveCounts c;
        c.objects = engine.ObjectCount();
        if (const PhysicsWorld* physics = engine.service<PhysicsWorld>())
            c.physicsObjects = physics->objectCount();
        if (const RenderWorld* world = RenderWorld::Find(engine)) {
            c.renderers = world->renderers.size();
            c.lights = world->lights.size();
            c.cameras = world->cameras.size();
        }
        if (const NavMesh* nav = engine.service<NavMesh>()) {
            if (const NavMeshData* data = nav->data()) {
                c.navTiles = data->tileCount();
                c.navPolygons = data->polygonCount();
            }
            c.navCrowd = nav->crowd() != nullptr;
            c.navAgents = nav->agentCount();
        }
        c.routines = engine.scheduler().RunningRoutineCount();
        return c;
    }
    bool operator==(const LiveCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LiveCounts& c) {
    return out << c.objects << " objects, " << c.physicsObjects << " physics objects, " << c.renderers
               << " renderers, " << c.lights << " lights, " << c.cameras << " cameras, navigation "
               << c.navTiles << " tiles / " << c.navPolygons << " polygons"
               << (c.navCrowd ? " with" : " without") << " a crowd of " << c.navAgents << ", " << c.routines
               << " routines";
}

// Through the scene's own door, as a player goes: stood in its trigger, the door's button, then
// frames until the next scene is built.
bool ThroughTheDoor(StreetFixture& f, const std::string& nextScene) {
    auto doors = f.engine.FindObjectsOfType<PlayerPindahSceneCollider>();
    auto* player = f.engine.FindObjectOfType<PindahScenePlayer>();
    if (doors.empty() || !player) return false;
    player->transform().SetPosition(doors.front()->transform().position());
    if (!f.RunUntil([&] { return f.Shown("TombolMasuk") != nullptr; }, 2.f)) return false;
    if (!f.Tap("TombolMasuk")) return false;
    return test::RunUntilReal(
        f.engine, [&] { return f.engine.activeSceneName() == nextScene; }, 60.0);
}

// In and out of the room three times: every visit to either scene holds what the one before it
// held, and the room holds nothing of the street's navigation (its tiles, queries and crowd).
TEST(RoomVisitsEndToEnd, each_visit_holds_what_the_last_did_and_the_room_none_of_the_streets_navigation) {
    StreetFixture f;  // loaded and one frame run: its traffic is out, so only its mesh compares
    const LiveCounts firstStreet = LiveCounts::Of(f.engine);
    ASSERT_GT(firstStreet.navTiles, 0);
    ASSERT_TRUE(firstStreet.navCrowd);
    f.Frame(2);
    std::vector<LiveCounts> rooms, streets;
    for (int visit = 0; visit < 3; ++visit) {
        ASSERT_TRUE(ThroughTheDoor(f, "Rumah")) << "visit " << visit;
        rooms.push_back(LiveCounts::Of(f.engine));
        f.Frame(2);
        ASSERT_TRUE(ThroughTheDoor(f, "Kota")) << "visit " << visit;
        streets.push_back(LiveCounts::Of(f.engine));
        f.Frame(2);
    }
    const LiveCounts& room = rooms.front();
    EXPECT_EQ(room.navTiles, 0) << room;
    EXPECT_FALSE(room.navCrowd) << room;
    EXPECT_LT(room.physicsObjects * 20, firstStreet.physicsObjects) << room;
    EXPECT_LT(room.objects * 20, firstStreet.objects) << room;
    for (std::size_t i = 1; i < rooms.size(); ++i) {
        EXPECT_EQ(rooms[i], room) << "room visit " << i;
        EXPECT_EQ(streets[i], streets.front()) << "street visit " << i;
    }
    // The street built again from the same seed puts its mesh back in use.
    EXPECT_EQ(streets.front().navTiles, firstStreet.navTiles);
    EXPECT_EQ(streets.front().navPolygons, firstStreet.navPolygons);
    EXPECT_TRUE(streets.front().navCrowd);
}

}  // namespace
}  // namespace narik
