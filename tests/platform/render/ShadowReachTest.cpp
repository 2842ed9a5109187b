/*
 * Runs whole engine frames on a null render backend and reads the resulting FrameData to see which
 * draw items are marked as lying in the shadow map. The fixture supplies a camera, a sun and a
 * short shadow distance; the test adds houses at several depths and finds each one's draw item by
 * its mesh pointer. A changed setting shows only after another frame has run.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace narik {
namespace {

// A camera looking along +z at a row of houses, the sun high behind it.
struct SunlitStreet : ::testing::Test {
    Engine engine;
    MaterialPtr wall = Material::Create("Wall", Color::White());
    void SetUp() override {
        InstallRenderer(engine, std::make_shared<NullRenderBackend>(true));
        // The camera's far plane is 600, so the houses at 150 and 400 are still drawn although
        // they lie beyond this distance.
        engine.service<RenderSettings>()->shadowDistance = 50.f;
        GameObject& eye = engine.CreateObject("Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 1.6f, 0});
        eye.AddComponent<Camera>().farClipPlane = 600.f;
        GameObject& sun = engine.CreateObject("Sun");
        sun.transform().SetRotation(Quat::Euler(60, 20, 0));
        sun.AddComponent<Light>(LightType::Directional, Color::White(), 1.f).shadows = true;
    }
    // Builds a new mesh per call, so the returned pointer identifies one house among the draw
    // items.
    const Mesh* House(float z) {
        GameObject& o = engine.CreateObject("House");
        o.transform().SetPosition({0, 0, z});
        auto& r = o.AddComponent<MeshRenderer>(
            MeshBuilder("House").Box({0, 4, 0}, {8, 8, 8}, Color::White()).Build(), wall);
        return r.mesh.get();
    }
    // Searches the opaque items of the first view and returns null when none uses the mesh.
    const DrawItem* Drawn(const FrameData& f, const Mesh* mesh) {
        for (const DrawItem& d : f.views.at(0).opaque)
            if (d.mesh == mesh) return &d;
        return nullptr;
    }
};

TEST_F(SunlitStreet, only_surfaces_the_shadow_map_reaches_look_it_up) {
    struct Case {
        float z;
        bool inShadowMap;
    };
    const Case cases[] = {{8.f, true}, {30.f, true}, {150.f, false}, {400.f, false}};
    std::vector<const Mesh*> houses;
    for (const Case& c : cases) houses.push_back(House(c.z));
    engine.Frame(1.f / 60);
    const FrameData& f = engine.service<Renderer>()->frame();
    ASSERT_TRUE(f.shadow.enabled);
    for (std::size_t i = 0; i < houses.size(); ++i) {
        const DrawItem* d = Drawn(f, houses[i]);
        ASSERT_NE(d, nullptr) << "the house at " << cases[i].z << " m is in view";
        EXPECT_EQ(d->inShadowMap, cases[i].inShadowMap) << "the house at " << cases[i].z << " m";
    }
    // Without sun shadows nothing looks the map up.
    engine.service<RenderSettings>()->shadows = false;
    engine.Frame(1.f / 60);
    for (const Mesh* house : houses)
        EXPECT_FALSE(Drawn(engine.service<Renderer>()->frame(), house)->inShadowMap);
}

}  // namespace
}  // namespace narik
