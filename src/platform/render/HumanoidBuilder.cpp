/*
 * Builds a jointed figure as a tree of objects: the root carries the hips, the hips carry the
 * spine and upper legs, the spine carries the head and upper arms, and each upper limb carries its
 * lower one. Turning a joint therefore moves all that hangs from it. Offsets are written for the
 * standard height and scaled along with the meshes, so proportions stay the same at other heights.
 */
#include "platform/render/HumanoidBuilder.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/HumanoidMeshes.h"
#include "platform/render/MeshRenderer.h"

namespace narik {

namespace {

// One joint of the figure carrying a shared limb mesh, scaled to the figure's height and coloured
// sub-mesh by sub-mesh.
GameObject& Limb(Engine& engine, std::string_view name, Transform& parent, Vec3 at, const MeshPtr& mesh,
                 std::vector<Color> colors, float scale, const MaterialPtr& material) {
    GameObject& o = engine.CreateObject(std::string(name), &parent);
    o.transform().SetLocalPosition(at);
    // Copied once, at creation, from parent to child; a later change of the root's layer is not
    // passed on here.
    o.layer = parent.gameObject().layer;
    auto& renderer = o.AddComponent<MeshRenderer>(mesh, material);
    // Limbs come and go with their figure: a person far off is not drawn at all.
    renderer.detail = true;
    renderer.colors = std::move(colors);
    renderer.meshScale = scale;
    return o;
}

}  // namespace

GameObject& BuildHumanoid(Engine& engine, const std::string& name, const HumanoidLook& look,
                          Transform* parent, MaterialPtr material) {
    const HumanoidMeshes& meshes = HumanoidMeshes::Of(engine);
    if (!material) material = meshes.material;
    // A height of 1.98 gives 1.2, which puts the hips at 0.86 * 1.2 = 1.032.
    const float s = look.height / HumanoidMeshes::kStandardHeight;
    GameObject& root = engine.CreateObject(name, parent);
    root.tag = "Untagged";
    auto limb = [&](std::string_view limbName, Transform& at, Vec3 position, const MeshPtr& mesh,
                    std::vector<Color> colors) -> GameObject& {
        // The offset is scaled here and the mesh through meshScale. The transforms' own scale is
        // left alone, or the factor would build up from joint to joint down the tree.
        return Limb(engine, limbName, at, position * s, mesh, std::move(colors), s, material);
    };

    // Hips: pelvis block; its joint sits at the top of the legs.
    GameObject& hips = limb("Hips", root.transform(), {0, 0.86f, 0}, meshes.pelvis, {look.trousers});
    // Colours must follow the order of the mesh's sub-meshes: shirt first, then the neck.
    GameObject& spine = limb("Spine", hips.transform(), {0, 0.08f, 0}, meshes.torso, {look.shirt, look.skin});
    if (look.helmet)
        limb("Head", spine.transform(), {0, 0.56f, 0}, meshes.headWithHelmet, {look.skin, look.helmetColor});
    else
        limb("Head", spine.transform(), {0, 0.56f, 0}, meshes.headWithHair, {look.skin, look.hair});

    // These repeat the upper limb lengths in HumanoidMeshes; if the two differ, elbows and knees
    // come apart or overlap.
    const float upperArm = 0.3f, upperLeg = 0.42f;
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        const float x = static_cast<float>(side);
        GameObject& ua = limb(left ? "LeftUpperArm" : "RightUpperArm", spine.transform(),
                              {x * 0.24f, 0.48f, 0}, meshes.upperArm, {look.shirt});
        limb(left ? "LeftLowerArm" : "RightLowerArm", ua.transform(), {0, -upperArm, 0}, meshes.lowerArm,
             {look.skin});
    }
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        const float x = static_cast<float>(side);
        GameObject& ul = limb(left ? "LeftUpperLeg" : "RightUpperLeg", hips.transform(), {x * 0.095f, 0, 0},
                              meshes.upperLeg, {look.trousers});
        limb(left ? "LeftLowerLeg" : "RightLowerLeg", ul.transform(), {0, -upperLeg, 0}, meshes.lowerLeg,
             {look.trousers, look.shoes});
    }
    // Added last, when every joint in kJointNames already exists under the root.
    root.AddComponent<Animator>();
    return root;
}

}  // namespace narik
