/*
 * Sorts submeshes by material, layer, shadow casting and grid cell, appends each to its group's
 * mesh in world space, then hangs one new object per group under the root. Source renderers are
 * marked as they are merged, so a later call passes over them.
 */
#include "platform/render/StaticBatching.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace narik {

int CombineStaticBatches(Engine& engine, GameObject& root, float cellSize) {
    if (cellSize <= 0.f) cellSize = 160.f;
    using Key = std::tuple<const Material*, int, bool, int, int>;  // material, layer, shadows, cell x, cell z
    struct Batch {
        MaterialPtr material;
        MeshPtr mesh;
        int layer;
        bool shadows;
    };
    std::map<Key, Batch> batches;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || r->staticBatched || !r->mesh || r->sharedMaterials.empty()) continue;
        // The centre of the bounds picks one cell for the whole renderer, so a mesh lying across a
        // border is not split.
        Aabb b = r->bounds();
        if (b.empty()) continue;
        Vec3 c = b.center();
        // A plain cast rounds toward zero and would join the cells on both sides of it; with floor
        // and 160, x = -10 falls in cell -1 and x = 10 in cell 0.
        int cx = static_cast<int>(std::floor(c.x / cellSize)),
            cz = static_cast<int>(std::floor(c.z / cellSize));
        const Mat4& model = r->localToWorld();
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            MaterialPtr m = r->MaterialFor(s);
            if (!m) continue;
            Key key{m.get(), r->gameObject().layer, r->castShadows, cx, cz};
            auto [it, fresh] =
                batches.try_emplace(key, Batch{m, nullptr, r->gameObject().layer, r->castShadows});
            if (fresh) {
                it->second.mesh = std::make_shared<Mesh>();
                it->second.mesh->name = "Static Batch " + m->name;
            }
            it->second.mesh->Append(*r->mesh, model, r->ColorFor(s), s);
        }
        r->staticBatched = true;
    }
    int made = 0;
    for (auto& [key, batch] : batches) {
        batch.mesh->Changed();
        GameObject& object = engine.CreateObject("Static Batch", &root.transform());
        // Identity in world space: the merged vertices already are.
        object.transform().SetPosition({});
        object.transform().SetRotation(Quat::Identity());
        object.transform().SetLocalScale(Vec3::One());
        // Cancels the root's scale: under a root scaled by 2 the batch gets 0.5. A zero axis has
        // no inverse, so the scale then stays one.
        Vec3 parentScale = root.transform().lossyScale();
        if (parentScale.x != 0 && parentScale.y != 0 && parentScale.z != 0)
            object.transform().SetLocalScale({1.f / parentScale.x, 1.f / parentScale.y, 1.f / parentScale.z});
        object.layer = batch.layer;
        auto& renderer = object.AddComponent<MeshRenderer>(batch.mesh, batch.material);
        renderer.castShadows = batch.shadows;
        ++made;
    }
    return made;
}

}  // namespace narik
