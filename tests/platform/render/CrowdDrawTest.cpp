/*
 * Checks that objects sharing a mesh are drawn together whatever their colours and sizes. The
 * fixture sets up one camera and a sun, so view 0 is the only view and figures near it can cast
 * shadows. A test adds objects, calls Draw to run a frame, then reads the draw items and the
 * instance array they index. Colour and scale belong to the copy, not to the mesh, which is what
 * lets a crowd cost the draws of one figure. The last test runs no frame and compares the limbs'
 * bounds alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/HumanoidBuilder.h"
#include "platform/render/HumanoidMeshes.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"

namespace narik {
namespace {

struct CrowdScene : ::testing::Test {
    Engine engine;
    void SetUp() override {
        InstallRenderer(engine, std::make_shared<NullRenderBackend>(true));
        GameObject& eye = engine.CreateObject("Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPositionAndRotation({0, 1.6f, -6}, Quat::Euler(8, 0, 0));
        eye.AddComponent<Camera>();
        GameObject& sun = engine.CreateObject("Sun");
        sun.transform().SetRotation(Quat::Euler(50, 30, 0));
        sun.AddComponent<Light>(LightType::Directional, Color::White(), 1.f);
    }
    const FrameData& Draw() {
        engine.Frame(1.f / 60);
        return engine.service<Renderer>()->frame();
    }
    // The colours the view drew `mesh`'s sub-mesh starting at `firstIndex` in, one per copy.
    static std::vector<Color> DrawnColors(const FrameData& f, const Mesh* mesh, std::uint32_t firstIndex) {
        std::vector<Color> colors;
        // A sub-mesh is recognised by its first index. Each item covers a run of the frame's
        // instances: firstInstance 2 with instanceCount 3 means entries 2, 3 and 4.
        for (const DrawItem& d : f.views.at(0).opaque)
            if (d.mesh == mesh && d.range.firstIndex == firstIndex)
                for (std::uint32_t i = 0; i < d.instanceCount; ++i)
                    colors.push_back(f.instances[d.firstInstance + i].color);
        return colors;
    }
    static bool Holds(const std::vector<Color>& colors, Color c) {
        return std::find(colors.begin(), colors.end(), c) != colors.end();
    }
};

TEST_F(CrowdScene, copies_of_one_mesh_in_different_colours_draw_together_each_in_its_own_colour_and_size) {
    // The lower box spans y from 0 to 1 and the upper from 1 to 2, each a sub-mesh with its own
    // place in a copy's colour list.
    MeshBuilder two("TwoPart");
    two.Box({0, 0.5f, 0}, {1, 1, 1}, Color::White())
        .NextSubMesh()
        .Box({0, 1.5f, 0}, {1, 1, 1}, Color::White());
    MeshPtr mesh = two.Build();
    auto material = Material::Create("Shared", Color::White());
    const Color red = Color::Hex(0xd03020), green = Color::Hex(0x30a040), blue = Color::Hex(0x2040c0);
    struct Copy {
        float x;
        std::vector<Color> colors;
        float scale;
    };
    // The copies cover a full colour list, one that is too short and an empty one, the last also
    // at double size.
    const std::vector<Copy> copies = {{-2, {red, green}, 1.f}, {0, {blue}, 1.f}, {2, {}, 2.f}};
    std::vector<MeshRenderer*> renderers;
    for (const Copy& c : copies) {
        GameObject& o = engine.CreateObject("Copy");
        o.transform().SetPosition({c.x, 0, 0});
        auto& r = o.AddComponent<MeshRenderer>(mesh, material);
        r.colors = c.colors;
        r.meshScale = c.scale;
        renderers.push_back(&r);
    }
    // Shares the material but not the mesh and sets no colours, so it needs a draw of its own, and
    // that draw must not be marked as coloured.
    GameObject& plain = engine.CreateObject("Plain");
    plain.transform().SetPosition({0, 0, 3});
    MeshPtr plainMesh = MeshBuilder::MakeBox({1, 1, 1});
    plain.AddComponent<MeshRenderer>(plainMesh, material);
    const FrameData& f = Draw();
    ASSERT_EQ(f.views.at(0).opaque.size(), 3u) << "one draw per sub-mesh for all three copies, one plain";
    for (const DrawItem& d : f.views.at(0).opaque) {
        EXPECT_EQ(d.instanceCount, d.mesh == mesh.get() ? 3u : 1u);
        // Only draws with colour in them need it fetched for every vertex.
        EXPECT_EQ(d.colored, d.mesh == mesh.get());
    }
    const SubMesh lower = mesh->subMesh(0), upper = mesh->subMesh(1);
    const std::vector<Color> lowerColors = DrawnColors(f, mesh.get(), lower.firstIndex);
    const std::vector<Color> upperColors = DrawnColors(f, mesh.get(), upper.firstIndex);
    EXPECT_TRUE(Holds(lowerColors, red) && Holds(lowerColors, blue) && Holds(lowerColors, Color::White()));
    EXPECT_TRUE(Holds(upperColors, green)) << "the second colour goes to the second sub-mesh";
    // The blue copy lists one colour and the last copy none, so both fall back to white on the
    // upper part: green, white, white.
    EXPECT_EQ(std::count(upperColors.begin(), upperColors.end(), Color::White()), 2)
        << "a short colour list leaves the rest white";

    // The scaled copy is drawn, and bounded, twice its size about its own origin.
    const MeshRenderer& big = *renderers[2];
    // The mesh's top at y = 2 lands at 2 * 2 = 4, while x stays at the object's own 2, because the
    // scale is applied before the object's position.
    const Vec3 top = big.localToWorld().MultiplyPoint({0, 2, 0});
    EXPECT_NEAR(top.x, 2.f, 1e-5f);
    EXPECT_NEAR(top.y, 4.f, 1e-5f);
    EXPECT_NEAR(big.bounds().max.y, 4.f, 1e-5f);
    // Local bounds take in the scale too: the boxes are 1 wide, so 1 * 2 = 2.
    EXPECT_NEAR(big.localBounds().size().x, 2.f, 1e-5f);
    EXPECT_NEAR(renderers[0]->bounds().max.y, 2.f, 1e-5f);
}

TEST_F(CrowdScene, a_crowd_of_figures_costs_the_draws_of_one_and_each_wears_its_own_colours) {
    struct Person {
        Color skin, shirt, trousers;
        float height;
    };
    const std::vector<Person> people = {
        {Color::Hex(0xF1C9A5), Color::Hex(0x8A3B12), Color::Hex(0x2F3540), 1.70f},
        {Color::Hex(0xC68B59), Color::Hex(0x2E8B7A), Color::Hex(0x3B3B58), 1.58f},
        {Color::Hex(0x8D5A3B), Color::Hex(0xFFFFFF), Color::Hex(0xB22222), 1.25f},
        {Color::Hex(0xA8704A), Color::Hex(0x5C4033), Color::Hex(0x3E5F3A), 1.62f},
        {Color::Hex(0xE0AC7E), Color::Hex(0xDCE6F0), Color::Hex(0x1F2A44), 1.72f},
    };
    auto build = [&](std::size_t i) {
        HumanoidLook look;
        look.skin = people[i].skin;
        look.shirt = people[i].shirt;
        look.trousers = people[i].trousers;
        look.height = people[i].height;
        GameObject& figure = BuildHumanoid(engine, "Orang", look);
        figure.transform().SetPosition({static_cast<float>(i) * 0.8f - 1.6f, 0, 0});
    };
    build(0);
    const FrameData& one = Draw();
    // The counts are copied out before more figures are added, because Draw returns a reference to
    // the renderer's own frame and a later Draw brings that frame up to date.
    const std::size_t viewDraws = one.views.at(0).opaque.size();
    const std::size_t shadowDraws = one.shadow.casters.size();
    ASSERT_GT(viewDraws, 0u);
    ASSERT_GT(shadowDraws, 0u) << "near the camera, figures cast shadows";
    for (std::size_t i = 1; i < people.size(); ++i) build(i);
    const FrameData& all = Draw();
    EXPECT_EQ(all.views.at(0).opaque.size(), viewDraws) << "five figures, the draws of one";
    EXPECT_EQ(all.shadow.casters.size(), shadowDraws);

    const HumanoidMeshes& meshes = HumanoidMeshes::Of(engine);
    // The torso's sub-mesh 0 takes the shirt colour and sub-mesh 1, the neck, takes the skin
    // colour.
    const std::vector<Color> shirts =
        DrawnColors(all, meshes.torso.get(), meshes.torso->subMesh(0).firstIndex);
    const std::vector<Color> necks =
        DrawnColors(all, meshes.torso.get(), meshes.torso->subMesh(1).firstIndex);
    const std::vector<Color> hands = DrawnColors(all, meshes.lowerArm.get(), 0);
    const std::vector<Color> shins = DrawnColors(all, meshes.lowerLeg.get(), 0);
    EXPECT_EQ(shirts.size(), people.size());
    EXPECT_EQ(hands.size(), 2 * people.size());
    for (const Person& p : people) {
        EXPECT_TRUE(Holds(shirts, p.shirt));
        EXPECT_TRUE(Holds(necks, p.skin));
        // Both arms of a figure use one shared mesh, and so do both legs, so 5 people give 10
        // copies of each. No two people share a skin or trouser colour, so each colour must turn
        // up exactly twice, in whatever order the copies were stored.
        EXPECT_EQ(std::count(hands.begin(), hands.end(), p.skin), 2);
        EXPECT_EQ(std::count(shins.begin(), shins.end(), p.trousers), 2);
    }
}

TEST_F(CrowdScene, a_shorter_figure_is_the_standard_one_scaled_to_its_height_limb_by_limb) {
    auto limbBoxes = [&](float height) {
        HumanoidLook look;
        look.height = height;
        GameObject& figure = BuildHumanoid(engine, "Orang", look);
        std::vector<Aabb> boxes;
        for (MeshRenderer* r : figure.GetComponentsInChildren<MeshRenderer>()) boxes.push_back(r->bounds());
        return boxes;
    };
    // Both figures are left where they were built and no frame runs to pose them, so their world
    // bounds should differ by the factor k alone.
    const std::vector<Aabb> standard = limbBoxes(HumanoidMeshes::kStandardHeight);
    const std::vector<Aabb> child = limbBoxes(1.25f);
    ASSERT_EQ(standard.size(), 11u) << "one limb on every joint";
    ASSERT_EQ(child.size(), standard.size());
    const float k = 1.25f / HumanoidMeshes::kStandardHeight;
    // Limbs are paired by index, which relies on the component search going through both figures
    // in the same order.
    for (std::size_t i = 0; i < standard.size(); ++i)
        for (int axis = 0; axis < 3; ++axis) {
            auto at = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            EXPECT_NEAR(at(child[i].min), at(standard[i].min) * k, 1e-4f) << "limb " << i;
            EXPECT_NEAR(at(child[i].max), at(standard[i].max) * k, 1e-4f) << "limb " << i;
        }
}

}  // namespace
}  // namespace narik
