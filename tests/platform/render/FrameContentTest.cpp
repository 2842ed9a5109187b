/*
 * Checks how a frame is told from the one before it, so that an unchanged picture can be kept. A
 * describer turns the frame into words, and a record compares them with the words it was last
 * given. Each case starts from a fresh small scene, lets it settle, changes it and expects the
 * change to be told once. The shadow map and the whole scene go through the same steps with
 * different describers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/FrameContent.h"
#include "platform/render/MeshBuilder.h"

namespace narik {
namespace {

// A street seen by one camera: a box drawn twice and a wall, both casting the sun's shadow.
struct Scene {
    // The draw items hold raw pointers, so the scene itself keeps the meshes and the paint alive
    // as long as the frame.
    MeshPtr box = MeshBuilder("Box").Box({}, {1, 1, 1}, Color::White()).Build();
    MeshPtr wall = MeshBuilder("Wall").Box({}, {4, 3, 0.2f}, Color::White()).Build();
    MaterialPtr paint = Material::Create("Paint", Color::Hex(0xE3B04B));
    FrameData frame;
    Scene() {
        frame.shadow.enabled = true;
        frame.shadow.mapSize = 1024;
        frame.shadow.viewProjection = Mat4::Orthographic(40.f, 1.f, 0.f, 400.f);
        frame.instances = {
            {Mat4::Translation({1, 0, 2})}, {Mat4::Translation({5, 0, 2})}, {Mat4::Translation({0, 0, 9})}};
        // Instances 0 and 1 belong to the box and 2 to the wall. The casters carry no material;
        // the view copies the same items and then gives them the paint.
        frame.shadow.casters = {{box.get(), box->subMesh(0), nullptr, 0, 2},
                                {wall.get(), wall->subMesh(0), nullptr, 2, 1}};
        frame.lighting.sunColor = Color::White();
        frame.lighting.localLights.push_back({});
        ViewData view;
        view.width = 1280, view.height = 720;
        view.viewProjection = Mat4::Perspective(60.f, 16.f / 9.f, 0.3f, 300.f);
        view.opaque = frame.shadow.casters;
        for (DrawItem& d : view.opaque) d.material = paint.get();
        frame.views.push_back(view);
    }
};

struct Case {
    const char* what;
    std::function<void(Scene&)> change;
};

// Each change must be told from a still frame; a still frame must be told as one.
void ExpectChangesTold(void (*describe)(const FrameData&, ContentWords&), const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Scene scene;
        ContentRecord record;
        // The words are reused from call to call, so a still frame matches only if the describer
        // starts them afresh instead of adding to them.
        ContentWords words;
        // Asking also records the new words, which is why a second call in a row must answer no.
        auto changed = [&] {
            describe(scene.frame, words);
            return record.Changed(words);
        };
        EXPECT_TRUE(changed()) << "the first frame is drawn: " << c.what;
        EXPECT_FALSE(changed()) << "a still frame is kept: " << c.what;
        c.change(scene);
        EXPECT_TRUE(changed()) << c.what;
        EXPECT_FALSE(changed()) << "and kept after that: " << c.what;
        record.Forget();
        EXPECT_TRUE(changed()) << "a forgotten picture is drawn again: " << c.what;
    }
}

// The moved car keeps its draw item and the rebuilt mesh its address, so comparing the draw lists
// alone would miss both.
const std::vector<Case> kShadowChanges = {
    {"a car moves",
     [](Scene& s) {
         s.frame.instances[1].model = Mat4::Translation({5.1f, 0, 2});
     }},
    {"the sun's view follows the camera",
     [](Scene& s) { s.frame.shadow.viewProjection = Mat4::Orthographic(40.f, 1.f, 0.f, 401.f); }},
    {"the map's size changes", [](Scene& s) { s.frame.shadow.mapSize = 2048; }},
    {"a caster leaves", [](Scene& s) { s.frame.shadow.casters.pop_back(); }},
    {"a caster's mesh is rebuilt", [](Scene& s) { s.box->positions[0].y += 0.5f, s.box->Changed(); }},
    {"another part of a mesh is drawn", [](Scene& s) { s.frame.shadow.casters[1].range.indexCount -= 3; }},
};

TEST(FrameContent, the_shadow_map_is_kept_while_its_view_and_casters_hold_still) {
    ExpectChangesTold(DescribeShadowMap, kShadowChanges);
}

TEST(FrameContent, the_scene_is_kept_while_nothing_in_any_view_changes) {
    // The shadow's cases apply here as well. A caster that leaves shortens the shadow's list but
    // not the view's copy of it, so the scene's words have to cover both.
    std::vector<Case> cases = kShadowChanges;
    // The paint is edited behind an unchanged pointer, and the added camera is an exact copy of
    // the first, so the words must reflect the material's values and the extra view.
    const std::vector<Case> more = {
        {"the camera turns",
         [](Scene& s) {
             s.frame.views[0].viewProjection = Mat4::Perspective(61.f, 16.f / 9.f, 0.3f, 300.f);
         }},
        {"a shop sign's paint is changed in place", [](Scene& s) { s.paint->color = Color::Hex(0x2E86AB); }},
        {"a lamp glows", [](Scene& s) { s.paint->SetColor("_EmissionColor", Color::White()); }},
        {"a street lamp moves nearer", [](Scene& s) { s.frame.lighting.localLights[0].position.x += 1.f; }},
        {"the sun sinks",
         [](Scene& s) {
             s.frame.lighting.sunColor = Color{1.f, 0.7f, 0.4f, 1.f};
         }},
        {"rain begins to wet the road", [](Scene& s) { s.frame.lighting.wetness = 0.3f; }},
        {"rain streaks fall",
         [](Scene& s) {
             s.frame.views[0].lineTriangles.push_back({{0, 1, 2}, Color::White()});
         }},
        {"the window is resized", [](Scene& s) { s.frame.views[0].width = 1920; }},
        {"the map's camera is added", [](Scene& s) { s.frame.views.push_back(s.frame.views[0]); }},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    ExpectChangesTold(DescribeScene, cases);
}

}  // namespace
}  // namespace narik
