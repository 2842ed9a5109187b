#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace narik {

class Engine;

// The limb meshes every jointed figure shares, built once per engine for a figure of the standard
// height with the parts that take a figure's colours in white, one sub-mesh per colour. A figure's
// renderers scale them to its height and colour them sub-mesh by sub-mesh, so a whole crowd costs a
// few instanced draws a pass instead of a dozen per person.
class HumanoidMeshes {
  public:
    // Height the meshes are built for; a figure's renderers scale them by its height over this.
    static constexpr float kStandardHeight = 1.65f;

    static const HumanoidMeshes& Of(Engine& engine);
    HumanoidMeshes();

    MeshPtr pelvis;          // trousers
    MeshPtr torso;           // shirt | neck (skin)
    MeshPtr headWithHair;    // face (skin, dark eyes) | hair
    MeshPtr headWithHelmet;  // face (skin, dark eyes) | helmet
    MeshPtr upperArm;        // shirt
    MeshPtr lowerArm;        // skin
    MeshPtr upperLeg;        // trousers
    MeshPtr lowerLeg;        // trousers | shoes
    // Worn over a head or the hips by some figures.
    MeshPtr hijab;   // cloth
    MeshPtr skirt;   // cloth
    MeshPtr helmet;  // shell | visor (dark)
    // For figures that bring no material of their own: one material, so they instance together.
    MaterialPtr material;
};

}  // namespace narik
