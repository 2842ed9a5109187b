/*
 * Builds the simple solids that figures are made of, with each limb's joint at its mesh's origin,
 * so that turning the joint swings the limb about its upper end. One set is made per engine on
 * first request and handed out from the engine's services after that. Parts to be tinted are white
 * because the renderer's colour multiplies theirs, and sub-mesh order decides which colour a part
 * takes.
 */
#include "platform/render/HumanoidMeshes.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/MeshBuilder.h"

namespace narik {

namespace {

constexpr Color kWhite = Color::White();
constexpr Color kEyes = Color::Hex(0x1a1a1a);
constexpr Color kVisor = Color::Hex(0x222831);

// A box hanging down from a joint by `length`.
MeshPtr Hanging(Vec3 size, float length) {
    // The box is centred half its length down, so its top face lies at the joint; `size.y` is
    // ignored.
    return MeshBuilder("Limb").Box({0, -length * 0.5f, 0}, {size.x, length, size.z}, kWhite).Build();
}

// The face and its eyes; the hair or helmet is added as the second sub-mesh.
MeshBuilder Face(const char* name) {
    MeshBuilder head(name);
    // The front of the face is at z = 0.01 + 0.135 = 0.145, where the eyes are centred, so they
    // stand out by 0.005.
    head.Box({0, 0.15f, 0.01f}, {0.27f, 0.3f, 0.27f}, kWhite);
    // Dark whatever the skin: the colour multiplies, and dark stays dark.
    head.Box({-0.06f, 0.17f, 0.145f}, {0.04f, 0.04f, 0.01f}, kEyes);
    head.Box({0.06f, 0.17f, 0.145f}, {0.04f, 0.04f, 0.01f}, kEyes);
    return head;
}

}  // namespace

const HumanoidMeshes& HumanoidMeshes::Of(Engine& engine) {
    if (const HumanoidMeshes* meshes = engine.service<HumanoidMeshes>()) return *meshes;
    return engine.services().Provide(std::make_unique<HumanoidMeshes>());
}

HumanoidMeshes::HumanoidMeshes() {
    pelvis = MeshBuilder("Pelvis").Box({0, 0.02f, 0}, {0.34f, 0.16f, 0.2f}, kWhite).Build();

    MeshBuilder body("Torso");
    body.Box({0, 0.27f, 0}, {0.38f, 0.46f, 0.22f}, kWhite);
    body.NextSubMesh().Box({0, 0.53f, 0}, {0.12f, 0.07f, 0.1f}, kWhite);  // neck
    torso = body.Build();

    MeshBuilder hair = Face("Head");
    hair.NextSubMesh();
    hair.Box({0, 0.29f, -0.015f}, {0.29f, 0.06f, 0.3f}, kWhite);
    hair.Box({0, 0.19f, -0.13f}, {0.29f, 0.2f, 0.06f}, kWhite);
    headWithHair = hair.Build();

    MeshBuilder helmeted = Face("Head");
    helmeted.NextSubMesh();
    // The lower edge, 0.27 - 0.08 = 0.19, meets the top of the eyes at 0.17 + 0.02, which leaves
    // them uncovered.
    helmeted.Box({0, 0.27f, -0.01f}, {0.32f, 0.16f, 0.33f}, kWhite);
    // Reaches lower, but its front at -0.02 + 0.155 = 0.135 stays behind the face at 0.145, so it
    // shows only at the sides and back.
    helmeted.Box({0, 0.2f, -0.02f}, {0.33f, 0.12f, 0.31f}, kWhite);
    headWithHelmet = helmeted.Build();

    const float upperArmLength = 0.3f, lowerArmLength = 0.27f;
    upperArm = Hanging({0.1f, 0, 0.11f}, upperArmLength);
    MeshBuilder forearm("LowerArm");
    forearm.Box({0, -lowerArmLength * 0.45f, 0}, {0.085f, lowerArmLength * 0.9f, 0.09f}, kWhite);
    forearm.Box({0, -lowerArmLength - 0.03f, 0}, {0.08f, 0.09f, 0.08f}, kWhite);
    lowerArm = forearm.Build();

    const float upperLegLength = 0.42f, lowerLegLength = 0.4f;
    upperLeg = Hanging({0.15f, 0, 0.16f}, upperLegLength);
    MeshBuilder shin("LowerLeg");
    shin.Box({0, -lowerLegLength * 0.45f, 0}, {0.13f, lowerLegLength * 0.9f, 0.14f}, kWhite);
    // The shoe spans -0.42 to -0.34 and so overlaps the end of the shin at -0.36; the shift of
    // 0.04 in z makes it stick out further in front than behind.
    shin.NextSubMesh().Box({0, -lowerLegLength + 0.02f, 0.04f}, {0.13f, 0.08f, 0.26f}, kWhite);
    lowerLeg = shin.Build();

    MeshBuilder scarf("Hijab");
    scarf.Box({0, 0.2f, -0.01f}, {0.31f, 0.3f, 0.31f}, kWhite);
    scarf.Box({0, 0.0f, 0}, {0.36f, 0.14f, 0.3f}, kWhite);
    hijab = scarf.Build();

    MeshBuilder rok("Rok");
    rok.Cylinder({0, -0.62f, 0}, 0.24f, 0.66f, 8, kWhite, 0.18f);
    skirt = rok.Build();

    MeshBuilder helm("Helm");
    helm.Box({0, 0.27f, -0.01f}, {0.33f, 0.17f, 0.34f}, kWhite);
    helm.Box({0, 0.19f, -0.03f}, {0.34f, 0.12f, 0.3f}, kWhite);
    // Dark in the mesh itself, like the eyes, so a tint on this sub-mesh hardly shows.
    helm.NextSubMesh().Box({0, 0.17f, 0.15f}, {0.26f, 0.08f, 0.02f}, kVisor);
    helmet = helm.Build();

    material = Material::Create("Character", Color::White());
}

}  // namespace narik
