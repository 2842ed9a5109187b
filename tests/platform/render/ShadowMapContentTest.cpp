/*
 * Checks when a shadow map may be kept and when it must be drawn again. Each case builds its own
 * scene and ShadowMapContent, calls Changed twice to settle a baseline, applies one change to the
 * frame data and calls it twice more. The order of calls matters, because each answer is relative
 * to the frame passed before it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/MeshBuilder.h"
#include "platform/render/ShadowMapContent.h"

namespace narik {
namespace {

// A sun's view over two casters, a box drawn twice and a wall.
struct Scene {
    // The scene holds the meshes for as long as it lives, since the casters below keep raw
    // pointers to them.
    MeshPtr box = MeshBuilder("Box").Box({}, {1, 1, 1}, Color::White()).Build();
    MeshPtr wall = MeshBuilder("Wall").Box({}, {4, 3, 0.2f}, Color::White()).Build();
    FrameData frame;
    Scene() {
        frame.shadow.enabled = true;
        frame.shadow.mapSize = 1024;
        frame.shadow.viewProjection = Mat4::Orthographic(40.f, 1.f, 0.f, 400.f);
        frame.instances = {
            {Mat4::Translation({1, 0, 2})}, {Mat4::Translation({5, 0, 2})}, {Mat4::Translation({0, 0, 9})}};
        // The last two numbers pick instances: the box takes 2 from index 0, the wall 1 from index
        // 2.
        frame.shadow.casters = {{box.get(), box->subMesh(0), nullptr, 0, 2},
                                {wall.get(), wall->subMesh(0), nullptr, 2, 1}};
    }
};

TEST(ShadowMapContent, a_still_scene_keeps_its_map_and_any_change_draws_it_again) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"a car moves",
         [](Scene& s) {
             s.frame.instances[1].model = Mat4::Translation({5.1f, 0, 2});
         }},
        {"the sun's view follows the camera",
         [](Scene& s) { s.frame.shadow.viewProjection = Mat4::Orthographic(40.f, 1.f, 0.f, 401.f); }},
        {"the map's size changes", [](Scene& s) { s.frame.shadow.mapSize = 2048; }},
        {"a caster leaves", [](Scene& s) { s.frame.shadow.casters.pop_back(); }},
        {"a caster's mesh is rebuilt", [](Scene& s) { s.box->positions[0].y += 0.5f, s.box->Changed(); }},
        {"another part of a mesh is drawn",
         [](Scene& s) { s.frame.shadow.casters[1].range.indexCount -= 3; }},
    };
    for (const Case& c : cases) {
        Scene scene;
        ShadowMapContent content;
        EXPECT_TRUE(content.Changed(scene.frame)) << "the first frame draws the map: " << c.what;
        EXPECT_FALSE(content.Changed(scene.frame)) << "a still frame keeps it: " << c.what;
        c.change(scene);
        EXPECT_TRUE(content.Changed(scene.frame)) << c.what;
        EXPECT_FALSE(content.Changed(scene.frame)) << "and keeps it after that: " << c.what;
        // Forget drops the baseline, so even an identical frame counts as changed.
        content.Forget();
        EXPECT_TRUE(content.Changed(scene.frame)) << "a forgotten map is drawn again: " << c.what;
    }
}

}  // namespace
}  // namespace narik
