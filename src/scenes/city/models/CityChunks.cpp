#include "scenes/city/models/CityChunks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace narik::city {

CityMaterials CityMaterials::Create() {
    CityMaterials m;
    m.body = Material::Create("Kota", Color::White());
    m.glass = Material::Create("KotaJendela", Color::White());
    m.glass->glossiness = 0.8f;
    m.glass->SetColor("_EmissionColor", Color{0.95f, 0.75f, 0.4f});
    m.glow = Material::Create("KotaLampu", Color::White());
    m.glow->SetColor("_EmissionColor", Color{1.f, 0.72f, 0.35f});
    return m;
}

ModelParts& CityChunks::At(Vec2 xz, int /*layer*/, bool castShadows) {
    if (!keepGeometry_) {
        scratch_ = ModelParts{};
        return scratch_;
    }
    // Every camera sees every layer of the city, so a cell's ground, roads and buildings share a
    // mesh (one draw): its object is on the buildings' layer when anything in it casts shadows, the
    // ground's else. The ground is its mesh's second part, which casts none.
    Key key{static_cast<int>(std::floor(xz.x / cellSize_)), static_cast<int>(std::floor(xz.y / cellSize_))};
    Cell& cell = cells_[key];
    std::unique_ptr<ModelParts>& parts = castShadows ? cell.casting : cell.ground;
    if (!parts) parts = std::make_unique<ModelParts>();
    return *parts;
}

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Puts the ground's parts after the buildings' in the same builders, the ground's body as a second
// sub-mesh; returns how many of the body's sub-meshes cast shadows (-1: all of them).
int JoinGround(ModelParts& casting, ModelParts& ground) {
    casting.SetTransform(Mat4::Identity());
    const bool split = casting.body.triangleCount() > 0 && ground.body.triangleCount() > 0;
    if (split) casting.body.NextSubMesh();
    casting.body.Append(*ground.body.Build(), Mat4::Identity());
    casting.glass.Append(*ground.glass.Build(), Mat4::Identity());
    casting.glow.Append(*ground.glow.Build(), Mat4::Identity());
    casting.far.Append(*ground.far.Build(), Mat4::Identity());
    return split ? 1 : -1;
}

}  // namespace

int CityChunks::Emit(Engine& engine, Transform& parent, const CityMaterials& materials) {
    int made = 0;
    scratch_ = ModelParts{};
    std::map<Key, FarGroup> groups;
    for (auto& [key, cell] : cells_) {
        const auto& [cx, cz] = key;
        const bool shadows = cell.casting != nullptr;
        const int layer = shadows ? layers::kBuilding : layers::kDefault;
        const std::unique_ptr<ModelParts>& parts = shadows ? cell.casting : cell.ground;
        const int castingParts = shadows && cell.ground ? JoinGround(*cell.casting, *cell.ground) : -1;
        struct Surface {
            MeshBuilder* builder;
            const MaterialPtr* material;
            const char* name;
        };
        for (Surface s : {Surface{&parts->body, &materials.body, "Kota"},
                          Surface{&parts->glass, &materials.glass, "KotaJendela"},
                          Surface{&parts->glow, &materials.glow, "KotaLampu"}}) {
            if (s.builder->triangleCount() == 0) continue;
            GameObject& o = engine.CreateObject(
                std::string(s.name) + " " + std::to_string(cx) + "," + std::to_string(cz), &parent);
            o.layer = layer;
            auto& renderer = o.AddComponent<MeshRenderer>(s.builder->Build(), *s.material);
            // Cells that cast shadows hold the buildings and props: far off only the buildings'
            // stand-ins are drawn; glass and lamps not at all. The ground's cells draw their bare
            // surfaces far off, when their models gave them any.
            const bool standIns = shadows || parts->far.triangleCount() > 0;
            if (farDistance > 0.f && (standIns || s.material != &materials.body)) {
                renderer.lodMesh =
                    s.material == &materials.body ? parts->far.Build() : std::make_shared<Mesh>();
                renderer.lodDistance = farDistance;
                if (farGroupCells > 1 && !renderer.lodMesh->indices.empty()) {
                    FarGroup& group = groups[{FloorDiv(cx, farGroupCells), FloorDiv(cz, farGroupCells)}];
                    group.standIns.Append(*renderer.lodMesh, Mat4::Identity());
                    group.layer = std::max(group.layer, layer);
                    group.cells.push_back(&renderer);
                }
            }
            // Window glass and lamp heads sit on walls and posts whose shadows already fall there.
            renderer.castShadows = shadows && s.material == &materials.body;
            if (s.material == &materials.body) renderer.shadowSubMeshes = castingParts;
            ++made;
        }
    }
    cells_.clear();
    EmitFarGroups(engine, parent, materials, groups);
    return made + static_cast<int>(groups.size());
}

void CityChunks::EmitFarGroups(Engine& engine, Transform& parent, const CityMaterials& materials,
                               std::map<Key, FarGroup>& groups) const {
    for (auto& [key, group] : groups) {
        const auto& [gx, gz] = key;
        GameObject& o =
            engine.CreateObject("KotaJauh " + std::to_string(gx) + "," + std::to_string(gz), &parent);
        o.layer = group.layer;
        MeshPtr standIns = group.standIns.Build();
        auto& renderer = o.AddComponent<MeshRenderer>(standIns, materials.body);
        renderer.lodMesh = standIns;
        renderer.lodDistance = farDistance;
        renderer.onlyFar = true;
        renderer.castShadows = false;
        // The cells and their group hang under the same parent, so the box holds in both.
        for (MeshRenderer* cell : group.cells) cell->handOverBounds = standIns->bounds();
    }
}

}  // namespace narik::city
