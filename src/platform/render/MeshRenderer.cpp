/*
 * Connects a mesh and its materials to a scene object and registers it for drawing while enabled.
 * Materials stay shared until material() asks for a private copy, and ownsMaterial_ records
 * whether the first slot is already private. World matrix and bounds are computed on demand and
 * cached against the versions of the transform and the mesh.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace narik {

MeshRenderer::MeshRenderer(MeshPtr m, MaterialPtr material) : mesh(std::move(m)) {
    if (material) sharedMaterials.push_back(std::move(material));
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
    // The new material belongs to others too, so the next material() call must clone it again.
    ownsMaterial_ = false;
}

MaterialPtr MeshRenderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
    if (!ownsMaterial_) {
        sharedMaterials.front() = sharedMaterials.front()->Clone();
        ownsMaterial_ = true;
    }
    return sharedMaterials.front();
}

// Sub-meshes beyond the list reuse the last material, so one material can cover a whole mesh.
// ColorFor does not clamp: it falls back to white.
MaterialPtr MeshRenderer::MaterialFor(int subMesh) const {
    if (sharedMaterials.empty()) return nullptr;
    auto i = static_cast<std::size_t>(std::clamp(subMesh, 0, static_cast<int>(sharedMaterials.size()) - 1));
    return sharedMaterials[i];
}

Color MeshRenderer::ColorFor(int subMesh) const {
    return subMesh >= 0 && static_cast<std::size_t>(subMesh) < colors.size()
               ? colors[static_cast<std::size_t>(subMesh)]
               : Color::White();
}

void MeshRenderer::CopyAppearanceFrom(const MeshRenderer& option) {
    mesh = option.mesh;
    colors = option.colors;
    meshScale = option.meshScale;
    sharedMaterials.clear();
    // Null entries are kept so that later materials stay matched to their sub-meshes.
    for (const auto& m : option.sharedMaterials) sharedMaterials.push_back(m ? m->Clone() : nullptr);
    ownsMaterial_ = true;
}

const Mat4& MeshRenderer::localToWorld() const {
    unsigned v = transform().version();
    if (v != cachedVersion_ || meshScale != cachedScale_) {
        worldCache_ = transform().localToWorldMatrix();
        // Multiplied on the right, so the mesh is scaled about its own origin before the object's
        // transform applies.
        if (meshScale != 1.f)
            worldCache_ = worldCache_ * Mat4::TRS({}, Quat::Identity(), Vec3::One() * meshScale);
        cachedVersion_ = v;
        cachedScale_ = meshScale;
        cachedMesh_ = nullptr;  // bounds follow the pose
    }
    return worldCache_;
}

Aabb MeshRenderer::bounds() const {
    if (!mesh) return {};
    // Must come before the cache test, because a changed pose clears cachedMesh_ and so forces new
    // bounds.
    const Mat4& m = localToWorld();
    if (cachedMesh_ != mesh.get() || cachedMeshVersion_ != mesh->version()) {
        boundsCache_ = mesh->bounds().Transformed(m);
        cachedMesh_ = mesh.get();
        cachedMeshVersion_ = mesh->version();
    }
    return boundsCache_;
}

// Includes meshScale but not the object's transform, and is computed on each call.
Aabb MeshRenderer::localBounds() const {
    if (!mesh) return {};
    return meshScale == 1.f
               ? mesh->bounds()
               : mesh->bounds().Transformed(Mat4::TRS({}, Quat::Identity(), Vec3::One() * meshScale));
}

void MeshRenderer::OnEnable() { RenderWorld::Of(engine()).renderers.Add(this); }

void MeshRenderer::OnDisable() {
    // Find can return null, and then there is no list to leave.
    if (RenderWorld* w = RenderWorld::Find(engine())) w->renderers.Remove(this);
}

}  // namespace narik
