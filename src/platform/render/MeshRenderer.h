#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Aabb.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderWorld.h"

namespace narik {

// Draws a mesh with the object's world transform. The n-th sub-mesh uses the n-th shared material
// (the last one when there are fewer). Seen by the cameras whose culling mask holds the object's
// layer. Materials are shared: changing one changes every renderer that uses it; material()
// gives this renderer its own copy first, as per-object tweaks need.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);

    MeshPtr mesh;
    std::vector<MaterialPtr> sharedMaterials;
    bool castShadows = true;
    // Colours the mesh's vertex colours are multiplied by, sub-mesh by sub-mesh (white where the
    // list is short): renderers of one white mesh in different colours still draw together.
    std::vector<Color> colors;
    // The mesh is drawn this many times its size in the object's space (the object's children
    // keep theirs): figures of different heights share one set of limb meshes.
    float meshScale = 1.f;
    // A small part of something that moves about (a limb of a townsperson): drawn only within the
    // render settings' detail distance, and casting a shadow only within their detail shadow
    // distance, all parts of one figure together.
    bool detail = false;
    // Drawn instead of `mesh` when the camera is farther than `lodDistance` from the bounds (and
    // by map cameras looking down); an empty mesh draws nothing there. Null: `mesh` always.
    MeshPtr lodMesh;
    float lodDistance = 0.f;
    // A stand-in for a group of renderers, drawn only where `lodMesh` is (set both to the same mesh):
    // beyond `lodDistance` from its bounds, or by a map camera.
    bool onlyFar = false;
    // When this renderer's stand-in is part of such a group's: the group's box in this renderer's
    // space. Wherever the group draws (beyond `lodDistance` from that box, or for a map camera)
    // this renderer draws nothing; nearer, it draws as above. Empty: no group.
    Aabb handOverBounds;
    // Set by static batching: a batch draws this renderer's triangles, so it is not drawn itself;
    // its bounds still count (for the camera's obstacle test).
    bool staticBatched = false;

    MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own instance of its first material (copied from the shared one on first use).
    MaterialPtr material();
    MaterialPtr MaterialFor(int subMesh) const;
    Color ColorFor(int subMesh) const;

    // Takes another renderer's mesh and copies of its materials (a clothing option onto the body).
    void CopyAppearanceFrom(const MeshRenderer& option);

    // World-space box of the mesh; empty without a mesh.
    Aabb bounds() const;
    // The mesh's box in the object's own space (meshScale applied); empty without a mesh.
    Aabb localBounds() const;
    // Where the mesh is drawn: the object's world matrix, then meshScale.
    const Mat4& localToWorld() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderWorld;
    RenderSlot renderSlot_;
    bool ownsMaterial_ = false;
    mutable Mat4 worldCache_;
    mutable unsigned cachedVersion_ = ~0u;
    mutable float cachedScale_ = 1.f;
    mutable const Mesh* cachedMesh_ = nullptr;
    mutable unsigned cachedMeshVersion_ = ~0u;
    mutable Aabb boundsCache_;
};

}  // namespace narik
