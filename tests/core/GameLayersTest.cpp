#include <gtest/gtest.h>

#include <string>

#include "core/GameLayers.h"
#include "platform/app/SceneInspector.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

using test::PhysicsTestScene;

// A street crossing in miniature, the game's layers given to the engine: along +Z from the origin an
// "Ignore Raycast" box at 1, a stop line at 2, a building at 5; a stop line hangs in the air at x 10.
struct LayeredScene : PhysicsTestScene {
    LayeredScene() {
        UseGameLayers(engine);
        UseGameLayers(engine);  // every scene the game builds makes the call: a second one changes nothing
        Box("detector", {0, 0, 1}, {0.5f, 0.5f, 0.5f}).layer = layers::kIgnoreRaycast;
        Box("stop line", {0, 0, 2}, {4, 1, 0.4f}).layer = layers::kGarisBerhenti;
        Box("building", {0, 0, 5}, {1, 1, 1}).layer = layers::kBuilding;
        Box("high stop line", {10, 0, 0}, {4, 0.4f, 4}).layer = layers::kGarisBerhenti;
    }
    std::string FirstHit(std::optional<std::uint32_t> mask) {
        RaycastHit hit;
        if (!physics.Raycast({}, Vec3::Forward(), hit, 100.f, mask)) return "none";
        return hit.collider->gameObject().name;
    }
};

TEST(GameLayers, rays_that_name_no_layers_pass_stop_lines_and_ignore_raycast_objects) {
    LayeredScene s;
    EXPECT_EQ(s.FirstHit(std::nullopt), "building");
    // The traffic cars' sensors ask for the stop lines as well.
    EXPECT_EQ(s.FirstHit(layers::kSeenByRays | layers::Bit(layers::kGarisBerhenti)), "stop line");
    EXPECT_EQ(s.FirstHit(layers::kAll), "detector");
}

TEST(GameLayers, a_stop_line_stops_nothing_that_falls_onto_it) {
    LayeredScene s;
    GameObject& crate = s.Box("crate", {10, 3, 0}, {1, 1, 1}, 20.f);
    for (int layer : {layers::kDefault, layers::kMotor, layers::kMobil, layers::kPlayer}) {
        crate.layer = layer;
        crate.transform().SetPosition({10, 3, 0});
        crate.GetComponent<Rigidbody>()->SetVelocity({});
        s.Run(1.5f);
        EXPECT_LT(crate.transform().position().y, -2.f) << "layer " << layer << " fell through the stop line";
    }
}

TEST(GameLayers, the_road_layer_keeps_its_scene_name_and_the_inspection_counts_under_the_names) {
    EXPECT_EQ(layers::Name(layers::kJalanan), "Jalanan");
    EXPECT_EQ(layers::FromName("Jalanan"), layers::kJalanan);
    EXPECT_EQ(layers::Mask({"Jalanan", "Building", "no such layer"}),
              layers::Bit(layers::kJalanan) | layers::Bit(layers::kBuilding));

    Engine engine;
    engine.CreateObject("road").layer = layers::kJalanan;
    engine.CreateObject("free slot").layer = 3;
    const JsonValue named = DescribeScene(engine, layers::kNames).At("layers");
    EXPECT_EQ(named.NumberAt("Jalanan"), 1);
    EXPECT_EQ(named.NumberAt("Layer 3"), 1) << "a layer without a name is counted under its number";
    EXPECT_EQ(DescribeScene(engine).At("layers").NumberAt("Layer 8"), 1) << "the engine alone knows no names";
}

TEST(GameLayers, the_game_names_its_road_area_for_lookups_by_name_and_for_the_inspection) {
    Engine engine;
    NavMesh& nav = InstallNavigation(engine);
    EXPECT_EQ(nav.GetAreaFromName("Jalanan"), -1) << "the engine alone knows only its own areas";
    UseGameLayers(engine);
    UseGameLayers(engine);
    EXPECT_EQ(nav.GetAreaFromName("Jalanan"), 3);
    EXPECT_EQ(navareas::kJalanan, 3);
    EXPECT_EQ(nav.GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(nav.GetAreaFromName("Not Walkable"), 1);

    // A road strip beside a yard: the inspection counts the road's triangles under the game's name.
    NavGeometry ground;
    const auto slab = [&ground](float x0, float x1, int area) {
        ground.AddBox(Mat4::Identity(), {(x0 + x1) / 2, -0.25f, 10}, {x1 - x0, 0.5f, 20}, area);
    };
    slab(0, 16, navareas::kWalkable);
    slab(16, 20, navareas::kJalanan);
    ASSERT_TRUE(nav.Build(ground));
    const JsonValue byArea = DescribeScene(engine).At("navMesh").At("trianglesByArea");
    EXPECT_GT(byArea.NumberAt("Jalanan"), 0);
    EXPECT_GT(byArea.NumberAt("Walkable"), 0);
    EXPECT_FALSE(byArea.Has("3")) << "the road area is counted under its name, not its number";
}

}  // namespace
}  // namespace narik
