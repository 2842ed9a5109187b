/*
 * Builds the whole street without a window and checks it against the layout it was made from, the
 * tags and layers gameplay looks up, and the navigation and physics a ride depends on. Most tests
 * share one street, built on first use together with its navigation mesh, and reach it through its
 * engine and its refs. Because that street outlives a single test, a test that adds objects to it
 * takes them out again. Only the seed test builds further streets, each on an engine of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/app/SceneInspector.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Renderer.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneInspection.h"
#include "scenes/kota/KotaScene.h"
#include "scenes/templates/CarTemplates.h"
#include "traffic/PathVehicles.h"

namespace narik {
namespace {

// Every test process shares one navigation cache, so only the first run builds the city's mesh.
std::filesystem::path SharedDataDir() { return std::filesystem::temp_directory_path() / "narik-scene-tests"; }

// Installs the services and a renderer that draws nothing before handing the engine out, so the
// caller can build a scene on it at once. The data directory is the shared one, which lets a
// navigation mesh cached by one run serve the next.
std::unique_ptr<Engine> MakeEngine(std::uint64_t seed = 1) {
    auto engine = std::make_unique<Engine>(seed);
    AppOptions options;
    options.headless = true;
    options.dataDir = SharedDataDir().string();
    InstallPlatformServices(*engine, options);
    InstallNullRenderer(*engine);
    return engine;
}

// The street built once for the suite: the scene as the game loads it, with its navigation mesh.
struct Street {
    // Member initialisers run before the constructor body, so the engine is ready when the body
    // builds on it.
    std::unique_ptr<Engine> engine = MakeEngine();
    KotaRefs refs;
    bool navBuilt = false;
    Street() {
        RegisterGameScenes(*engine);
        refs = BuildKota(*engine);
        // The geometry is collected from the objects in the engine, so this must come after
        // BuildKota. The result is kept rather than asserted, as a constructor is no place for a
        // fatal assertion; the route test checks it.
        navBuilt = BuildKotaNavMesh(*engine, CollectKotaNavGeometry(*engine));
        engine->Frame(1.f / 60);
    }
};

// The local static is built by the first caller and lives until the process ends. Objects left in
// it, and numbers drawn from its random generator, carry over to the tests that run later in the
// same process.
Street& TheStreet() {
    static Street street;
    return street;
}

// Counts objects, not colliders: one with two colliders counts once, and one on the layer without
// a collider is left out.
int CountLayer(const Engine& engine, int layer) {
    int n = 0;
    for (GameObject* o : engine.AllObjects(true))
        if (o->layer == layer && o->GetComponent<Collider>()) ++n;
    return n;
}

// The positions stay in the order the engine finds the objects, so comparing two lists checks the
// order as well as the exact coordinates.
std::vector<Vec3> BuildingPositions(const Engine& engine) {
    std::vector<Vec3> out;
    for (GameObject* o : engine.FindGameObjectsWithTag("Building")) out.push_back(o->transform().position());
    return out;
}

TEST(KotaScene, holds_every_piece_of_its_layout) {
    Street& s = TheStreet();
    const city::CityLayout& city = *s.refs.layout;
    Engine& e = *s.engine;
    EXPECT_EQ(e.FindGameObjectsWithTag("Building").size(), city.buildings.size());
    EXPECT_EQ(e.FindGameObjectsWithTag("Area").size(), city.areas.size());
    EXPECT_EQ(CountLayer(e, layers::kJalanan), static_cast<int>(city.roadPieces.size()));
    auto loops = e.FindObjectsOfType<PathVehicles>(true);
    ASSERT_EQ(loops.size(), city.laneLoops.size());
    // The points are summed over all loops, so the check does not depend on the engine returning
    // the loops in the layout's order. Loops of 4 and 6 points must give 10 on both sides.
    std::size_t points = 0, expectedPoints = 0;
    for (auto* loop : loops) points += loop->nodes.size();
    for (const auto& loop : city.laneLoops) expectedPoints += loop.points.size();
    EXPECT_EQ(points, expectedPoints);
    // A post and its detection box per light.
    EXPECT_EQ(e.FindGameObjectsWithTag("LampuLaluLintas").size(), city.trafficLights.size() * 2);
    for (GameObject* post : e.FindGameObjectsWithTag("LampuLaluLintas")) {
        // Detection boxes carry the same tag as the posts but have no lamps to look for; the name
        // tells them apart.
        if (post->name == "Deteksi") continue;
        for (const char* lamp : {"LampuMerah", "LampuKuning", "LampuHijau"})
            EXPECT_NE(post->transform().Find(lamp), nullptr) << post->name << " lacks " << lamp;
    }
}

TEST(KotaScene, same_seed_builds_the_same_city_and_another_seed_another) {
    const std::vector<Vec3> shared = BuildingPositions(*TheStreet().engine);
    auto again = MakeEngine();
    BuildKota(*again);
    auto other = MakeEngine();
    KotaSettings otherSeed;
    // The engines all start from the same seed, so the city seed is the only input that differs
    // here. A city that ignored it would come out equal and fail the last check.
    otherSeed.citySeed = KotaSettings::kCitySeed + 1;
    BuildKota(*other, otherSeed);
    EXPECT_EQ(BuildingPositions(*again), shared);
    EXPECT_NE(BuildingPositions(*other), shared);
}

TEST(KotaScene, every_tag_and_layer_the_game_relies_on_is_present) {
    Engine& e = *TheStreet().engine;
    // These are lower bounds, not exact counts, so a layout may gain places without breaking the
    // test. A tag that vanished or was renamed finds 0 objects and fails.
    const std::map<std::string, std::size_t> atLeast = {
        {"Building", 100}, {"Area", 12}, {"SPBU", 2},        {"Bengkel", 1},         {"Warteg", 1},
        {"IbuKos", 1},     {"Bank", 1},  {"PindahScene", 1}, {"LampuLaluLintas", 1}, {"Player", 1},
        {"Motor", 1},      {"Mobil", 1}, {"MainCamera", 1}};
    for (const auto& [tag, count] : atLeast) EXPECT_GE(e.FindGameObjectsWithTag(tag).size(), count) << tag;
    // The layer is looked up by its name here, while the layout test uses the constant, so the
    // name must lead to a layer that really holds road colliders.
    EXPECT_GT(CountLayer(e, layers::FromName("Jalanan")), 0);
    // The place zones are triggers, so the motorcycle rides into them.
    for (const char* tag : {"SPBU", "Bengkel", "Warteg", "IbuKos", "Bank", "PindahScene"})
        for (GameObject* o : e.FindGameObjectsWithTag(tag)) {
            auto* c = o->GetComponent<Collider>();
            ASSERT_NE(c, nullptr) << tag;
            EXPECT_TRUE(c->isTrigger()) << tag;
        }
    // The destination stands hidden until a customer is aboard, its trigger with it.
    const GameObject* destination = TheStreet().refs.tujuanTrigger;
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->tag, "TujuanNPC");
    ASSERT_NE(destination->GetComponent<Collider>(), nullptr);
    EXPECT_TRUE(destination->GetComponent<Collider>()->isTrigger());
}

TEST(KotaScene, car_templates_are_four_wheeled_tagged_cars_with_lamps) {
    Engine& e = *TheStreet().engine;
    for (CarKind kind : kCarKinds) {
        const std::string name = CarTemplateName(kind);
        GameObject* car = e.Instantiate(name, {10.f, 0.f, -1200.f});
        // A template name that is not registered has to stop the test here, before the car is
        // dereferenced.
        ASSERT_NE(car, nullptr) << name;
        EXPECT_EQ(car->tag, "Mobil");
        EXPECT_EQ(car->layer, layers::kMobil);
        EXPECT_EQ(car->GetComponentsInChildren<WheelCollider>().size(), 4u) << name;
        ASSERT_NE(car->transform().Find("LampuRemKanan"), nullptr) << name;
        ASSERT_NE(car->transform().Find("LampuRemKiri"), nullptr) << name;
        ASSERT_NE(car->transform().Find("LampuMalam"), nullptr) << name;
        // The street is shared with other tests, so each car is removed once it has been checked,
        // and a frame follows the last removal.
        e.Destroy(*car);
    }
    e.Frame(1.f / 60);
}

TEST(KotaScene, exposes_what_the_phone_and_the_map_need) {
    const KotaRefs& r = TheStreet().refs;
    ASSERT_NE(r.customer, nullptr);
    EXPECT_EQ(r.customer->name, "Customer");
    EXPECT_FALSE(r.customer->activeSelf());
    EXPECT_NE(r.customer->transform().Find("IndikatorLokasi"), nullptr);
    ASSERT_NE(r.tujuanTrigger, nullptr);
    EXPECT_EQ(r.tujuanTrigger->tag, "TujuanNPC");
    ASSERT_NE(r.miniMapCamera, nullptr);
    EXPECT_TRUE(r.miniMapCamera->orthographic);
    EXPECT_TRUE(r.miniMapCamera->cullingMask & layers::Bit(layers::kMiniMap));
    EXPECT_EQ(r.miniMapCamera->targetTexture, r.miniMapTexture);
    ASSERT_NE(r.mainCamera, nullptr);
    // Map icons and the route line float above the roofs for the map camera alone.
    EXPECT_EQ(r.mainCamera->cullingMask & layers::Bit(layers::kMiniMap), 0u);
    // Adding the one missing bit must give the full mask, so the main camera may leave out the map
    // layer and no other. With four layers and the map on the third, 1011 passes, while 1001 would
    // fail.
    EXPECT_EQ(r.mainCamera->cullingMask | layers::Bit(layers::kMiniMap), layers::kAll);
    ASSERT_NE(r.playerTransform, nullptr);
    // The player is compared within one unit and not exactly, since a frame has already run after
    // the player was placed.
    EXPECT_LT(Vec3::Distance(r.playerTransform->position(), r.layout->playerStart.position), 1.f);
}

TEST(KotaScene, every_neighbourhood_volume_has_its_own_name) {
    std::set<std::string> names;
    for (GameObject* area : TheStreet().engine->FindGameObjectsWithTag("Area")) {
        EXPECT_FALSE(area->name.empty());
        names.insert(area->name);
    }
    EXPECT_GE(names.size(), 12u);
    // A set drops repeated names, so the sizes agree only when no two volumes share one: 12
    // volumes with one name used twice would leave 11.
    EXPECT_EQ(names.size(), TheStreet().engine->FindGameObjectsWithTag("Area").size());
}

// Draws 200 pick-up points on the road and an off-road destination for each, and asks for a
// complete route between them. The draws come from the shared engine's generator, so the pairs
// depend on what was drawn from it before.
TEST(KotaScene, from_random_road_pick_ups_a_route_reaches_an_off_road_destination) {
    Street& s = TheStreet();
    ASSERT_TRUE(s.navBuilt);
    auto* nav = s.engine->service<NavMesh>();
    auto* physics = s.engine->service<PhysicsWorld>();
    const NavMeshTriangulation mesh = nav->CalculateTriangulation();
    ASSERT_FALSE(mesh.vertices.empty());
    // Area masks hold one bit per area, so the index is shifted into place: index 3 becomes the
    // mask 8. This mask limits the pick-ups to the road, while the routes below may cross all
    // areas.
    const int road = 1 << nav->GetAreaFromName("Jalanan");
    Random& rng = s.engine->random();
    const city::Rect bounds = city::CityLayout::Bounds();
    // A destination is a mesh vertex that does not touch the road layer, as the order system draws it.
    auto offRoadDestination = [&]() -> std::optional<Vec3> {
        // The tries are bounded, so a mesh whose vertices all touch the road ends in a failed
        // assertion instead of an endless search.
        for (int tries = 0; tries < 200; ++tries) {
            const Vec3 v =
                mesh.vertices[static_cast<std::size_t>(rng.Range(0, static_cast<int>(mesh.vertices.size())))];
            // The small sphere asks the physics world and not the mesh, so a vertex on the rim of
            // a road collider counts as road too.
            if (physics->OverlapSphere(v, 0.1f, layers::Bit(layers::kJalanan)).empty()) return v;
        }
        return std::nullopt;
    };
    int pickUps = 0, routes = 0;
    while (pickUps < 200) {
        const Vec3 around{rng.Range(bounds.minX, bounds.maxX), 0.f, rng.Range(bounds.minZ, bounds.maxZ)};
        NavMeshHit hit;
        // A point with no road within 60 units is drawn again and not counted, so the loop yields
        // 200 real pick-ups however much of the bounds is open land.
        if (!nav->SamplePosition(around, 60.f, road, hit)) continue;
        ++pickUps;
        auto destination = offRoadDestination();
        ASSERT_TRUE(destination.has_value()) << "no off-road vertex found";
        NavMeshPath path;
        // A true result is not enough, because a path can also stop short of its goal; the status
        // must say it is complete. A failure is recorded without stopping, so one run lists all
        // the pairs that have no route.
        if (nav->CalculatePath(hit.position, *destination, NavMesh::kAllAreas, path) &&
            path.status == NavMeshPathStatus::PathComplete)
            ++routes;
        else
            ADD_FAILURE() << "no route from (" << hit.position.x << ", " << hit.position.z << ") to ("
                          << destination->x << ", " << destination->z << ")";
    }
    EXPECT_EQ(routes, 200);
}

TEST(KotaScene, the_city_edge_is_solid_all_round) {
    Engine& e = *TheStreet().engine;
    PhysicsWorld* physics = e.service<PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    const city::Rect b = city::CityLayout::Bounds();
    // From just inside each side, outward at a rider's height: every ray ends at the edge, never in
    // open sky, wherever along the side it is cast.
    struct Side {
        // The corner where the walk begins, the unit step along the side, and the direction of the
        // ray towards the edge.
        Vec3 start, step, out;
    };
    // The first row stands one unit inside the low x side, walks towards high z and casts towards
    // low x. The other three do the same for the remaining sides.
    const Side sides[] = {
        {{b.minX + 1.f, 0.8f, b.minZ}, {0, 0, 1}, {-1, 0, 0}},
        {{b.maxX - 1.f, 0.8f, b.minZ}, {0, 0, 1}, {1, 0, 0}},
        {{b.minX, 0.8f, b.minZ + 1.f}, {1, 0, 0}, {0, 0, -1}},
        {{b.minX, 0.8f, b.maxZ - 1.f}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Side& side : sides) {
        // A side walked along x is as long as the city is wide; the other two run along z and take
        // its depth.
        const float length = side.step.x != 0 ? b.Width() : b.Depth();
        for (float along = 0.f; along <= length; along += 10.f) {
            const Vec3 from = side.start + side.step * along;
            RaycastHit hit;
            // Triggers are ignored because a zone at the edge would stop the ray but not a rider.
            // The ray reaches 5 units, so a wall set too far out is still hit and then fails on
            // its distance below.
            ASSERT_TRUE(physics->Raycast(from, side.out, hit, 5.f, layers::Bit(layers::kBuilding),
                                         QueryTriggerInteraction::Ignore))
                << "open edge at " << from.x << ", " << from.z;
            // The ray starts 1 unit inside, so the wall's face may lie at most 0.01 beyond the
            // bounds. A wall standing further in gives a shorter distance and passes.
            EXPECT_LE(hit.distance, 1.01f) << from.x << ", " << from.z;
        }
    }
}

TEST(KotaScene, inspection_reports_counts_traffic_places_and_bounds) {
    Engine& e = *TheStreet().engine;
    JsonValue d = DescribeScene(e, layers::kNames);
    // This adds to the report begun by DescribeScene, so the two calls must stay in this order and
    // share one value.
    DescribeGameScene(e, d);
    const JsonValue tags = d.At("tags");
    // Numbers in the report are read as doubles, hence the casts on the expected counts.
    EXPECT_EQ(tags.NumberAt("Building"), static_cast<double>(TheStreet().refs.layout->buildings.size()));
    EXPECT_GT(d.At("components").NumberAt("BoxCollider"), 0);
    EXPECT_GT(d.At("layers").NumberAt("Jalanan"), 0);
    EXPECT_GT(d.At("navMesh").NumberAt("polygons"), 0);
    EXPECT_EQ(d.At("traffic").NumberAt("loops"),
              static_cast<double>(TheStreet().refs.layout->laneLoops.size()));
    EXPECT_GE(d.At("places").size(), 7u);
    EXPECT_EQ(d.At("cityBounds").NumberAt("maxX"), 1540.0);
}

}  // namespace
}  // namespace narik
