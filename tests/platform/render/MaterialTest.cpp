/*
 * Checks who sees a change to a material, how materials answer to property names, and how a
 * gradient blends. Renderers given the same material hold the same object, so edits through one
 * reach the other until material() gives a renderer its own instance, which from then on is also
 * what its sharedMaterial() returns. Swapping a body part hands over the same mesh but copies of
 * the materials.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Gradient.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace narik {
namespace {

TEST(RenderMaterial, a_shared_material_changes_for_every_user_until_one_takes_its_own_copy) {
    Engine engine;
    auto lamp = Material::Create("Lamp", Color::White());
    MeshPtr mesh = MeshBuilder::MakeBox({1, 1, 1});
    auto& front = engine.CreateObject("Front").AddComponent<MeshRenderer>(mesh, lamp);
    auto& rear = engine.CreateObject("Rear").AddComponent<MeshRenderer>(mesh, lamp);

    lamp->EnableKeyword("_EMISSION");
    EXPECT_TRUE(front.sharedMaterial()->emissionEnabled());
    EXPECT_TRUE(rear.sharedMaterial()->emissionEnabled());
    rear.sharedMaterial()->SetColor("_Color", Color{1, 0, 0});
    EXPECT_EQ(front.sharedMaterial()->GetColor("_Color"), (Color{1, 0, 0}));

    // An own instance: later changes stay on this renderer.
    MaterialPtr own = front.material();
    EXPECT_NE(own, lamp);
    EXPECT_EQ(front.material(), own) << "the instance is made once";
    own->DisableKeyword("_EMISSION");
    EXPECT_TRUE(lamp->emissionEnabled());
    EXPECT_FALSE(front.sharedMaterial()->emissionEnabled());
}

TEST(RenderMaterial, named_properties_and_keywords) {
    auto sky = Material::Create("Sky", Color::White(), ShaderKind::Sky);
    // A sky material starts with a mid grey tint even though Create was given white. The name
    // _Tint reads and writes the tint field.
    EXPECT_EQ(sky->GetColor("_Tint"), (Color{0.5f, 0.5f, 0.5f, 1}));
    sky->SetColor("_Tint", {0.65f, 0.65f, 0.65f, 1});
    EXPECT_EQ(sky->tint, (Color{0.65f, 0.65f, 0.65f, 1}));
    // A name without a field of its own is stored and read back, while one that was not set reads
    // as black.
    sky->SetColor("_Custom", {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(sky->GetColor("_Custom"), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(sky->GetColor("_Missing"), Color::Black());
    sky->EnableKeyword("_EMISSION");
    sky->EnableKeyword("_EMISSION");
    sky->DisableKeyword("_EMISSION");
    EXPECT_FALSE(sky->IsKeywordEnabled("_EMISSION")) << "one disable undoes repeated enables";
}

TEST(RenderMaterial, body_part_swap_takes_the_option_mesh_and_copies_of_its_materials) {
    Engine engine;
    auto batik = Material::Create("Batik", Color::Hex(0x8a3b12));
    auto& option = engine.CreateObject("Kemeja Batik")
                       .AddComponent<MeshRenderer>(MeshBuilder::MakeBox({1, 1, 1}), batik);
    auto& shirt =
        engine.CreateObject("Baju").AddComponent<MeshRenderer>(MeshBuilder::MakeBox({2, 2, 2}), nullptr);
    shirt.CopyAppearanceFrom(option);
    EXPECT_EQ(shirt.mesh, option.mesh);
    // The null material the shirt started with is replaced, not kept beside the new one.
    ASSERT_EQ(shirt.sharedMaterials.size(), 1u);
    EXPECT_NE(shirt.sharedMaterial(), batik);
    EXPECT_EQ(shirt.sharedMaterial()->color, batik->color);
}

TEST(RenderGradient, blends_between_keys_and_holds_beyond_them) {
    // Colour keys and alpha keys are separate lists. At 0.5 the colour is (0.5 - 0.25) / 0.5, half
    // way between its keys, giving r 0.5 and g 0.25, while alpha is half way from 1 down to 0.
    Gradient g({{0.25f, Color{0, 0, 0}}, {0.75f, Color{1, 0.5f, 0}}}, {{0.f, 1.f}, {1.f, 0.f}});
    EXPECT_EQ(g.Evaluate(0.f), (Color{0, 0, 0, 1}));
    Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.g, 0.25f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
    EXPECT_EQ(g.Evaluate(1.f).r, 1.f);
    // With no keys at all the result is white.
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::White());
}

}  // namespace
}  // namespace narik
