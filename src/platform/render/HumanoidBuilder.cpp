#include "platform/render/HumanoidBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace narik {

namespace {

GameObject& Limb(Engine& engine, std::string_view name, Transform& parent, Vec3 at, MeshPtr mesh,
                 const MaterialPtr& material) {
    GameObject& o = engine.CreateObject(std::string(name), &parent);
    o.transform().SetLocalPosition(at);
    o.layer = parent.gameObject().layer;
    // Limbs come and go with their figure: a person far off is not drawn at all.
    o.AddComponent<MeshRenderer>(std::move(mesh), material).detail = true;
    return o;
}

// A box hanging down from a joint by `length`.
MeshPtr Hanging(Vec3 size, float length, Color color, float forward = 0.f) {
    return MeshBuilder("Limb").Box({0, -length * 0.5f, forward}, {size.x, length, size.z}, color).Build();
}

}  // namespace

GameObject& BuildHumanoid(Engine& engine, const std::string& name, const HumanoidLook& look,
                          Transform* parent, MaterialPtr material) {
    if (!material) material = Material::Create("Character", Color::White());
    const float s = look.height / 1.65f;
    GameObject& root = engine.CreateObject(name, parent);
    root.tag = "Untagged";

    // Hips: pelvis block; its joint sits at the top of the legs.
    const float hipY = 0.86f * s;
    MeshPtr pelvis =
        MeshBuilder("Pelvis").Box({0, 0.02f * s, 0}, Vec3{0.34f, 0.16f, 0.2f} * s, look.trousers).Build();
    GameObject& hips = Limb(engine, "Hips", root.transform(), {0, hipY, 0}, pelvis, material);

    MeshBuilder torso("Torso");
    torso.Box({0, 0.27f * s, 0}, Vec3{0.38f, 0.46f, 0.22f} * s, look.shirt);
    torso.Box({0, 0.53f * s, 0}, Vec3{0.12f, 0.07f, 0.1f} * s, look.skin);  // neck
    GameObject& spine = Limb(engine, "Spine", hips.transform(), {0, 0.08f * s, 0}, torso.Build(), material);

    MeshBuilder head("Head");
    head.Box({0, 0.15f * s, 0.01f * s}, Vec3{0.27f, 0.3f, 0.27f} * s, look.skin);
    if (look.helmet) {
        head.Box({0, 0.27f * s, -0.01f * s}, Vec3{0.32f, 0.16f, 0.33f} * s, look.helmetColor);
        head.Box({0, 0.2f * s, -0.02f * s}, Vec3{0.33f, 0.12f, 0.31f} * s, look.helmetColor);
    } else {
        head.Box({0, 0.29f * s, -0.015f * s}, Vec3{0.29f, 0.06f, 0.3f} * s, look.hair);
        head.Box({0, 0.19f * s, -0.13f * s}, Vec3{0.29f, 0.2f, 0.06f} * s, look.hair);
    }
    head.Box({-0.06f * s, 0.17f * s, 0.145f * s}, Vec3{0.04f, 0.04f, 0.01f} * s, Color::Hex(0x1a1a1a));
    head.Box({0.06f * s, 0.17f * s, 0.145f * s}, Vec3{0.04f, 0.04f, 0.01f} * s, Color::Hex(0x1a1a1a));
    Limb(engine, "Head", spine.transform(), {0, 0.56f * s, 0}, head.Build(), material);

    const float upperArm = 0.3f * s, lowerArm = 0.27f * s;
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        Vec3 shoulder{side * 0.24f * s, 0.48f * s, 0};
        MeshPtr upper = Hanging(Vec3{0.1f, 0, 0.11f} * s, upperArm, look.shirt);
        GameObject& ua = Limb(engine, left ? "LeftUpperArm" : "RightUpperArm", spine.transform(), shoulder,
                              upper, material);
        MeshBuilder lower("LowerArm");
        lower.Box({0, -lowerArm * 0.45f, 0}, Vec3{0.085f, lowerArm * 0.9f / s, 0.09f} * s, look.skin);
        lower.Box({0, -lowerArm - 0.03f * s, 0}, Vec3{0.08f, 0.09f, 0.08f} * s, look.skin);
        Limb(engine, left ? "LeftLowerArm" : "RightLowerArm", ua.transform(), {0, -upperArm, 0},
             lower.Build(), material);
    }

    const float upperLeg = 0.42f * s, lowerLeg = 0.4f * s;
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        MeshPtr thigh = Hanging(Vec3{0.15f, 0, 0.16f} * s, upperLeg, look.trousers);
        GameObject& ul = Limb(engine, left ? "LeftUpperLeg" : "RightUpperLeg", hips.transform(),
                              {side * 0.095f * s, 0, 0}, thigh, material);
        MeshBuilder shin("LowerLeg");
        shin.Box({0, -lowerLeg * 0.45f, 0}, Vec3{0.13f, lowerLeg * 0.9f / s, 0.14f} * s, look.trousers);
        shin.Box({0, -lowerLeg + 0.02f * s, 0.04f * s}, Vec3{0.13f, 0.08f, 0.26f} * s, look.shoes);
        Limb(engine, left ? "LeftLowerLeg" : "RightLowerLeg", ul.transform(), {0, -upperLeg, 0}, shin.Build(),
             material);
    }
    root.AddComponent<Animator>();
    return root;
}

}  // namespace narik
