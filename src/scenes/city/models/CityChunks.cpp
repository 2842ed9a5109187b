#include "scenes/city/models/CityChunks.h"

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
    // mesh: its object is on the buildings' layer when it casts shadows, the ground's else.
    Key key{static_cast<int>(std::floor(xz.x / cellSize_)), static_cast<int>(std::floor(xz.y / cellSize_)),
            castShadows ? layers::kBuilding : layers::kDefault, castShadows};
    auto& slot = cells_[key];
    if (!slot) slot = std::make_unique<ModelParts>();
    return *slot;
}

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int CityChunks::Emit(Engine& engine, Transform& parent, const CityMaterials& materials) {
    int made = 0;
    scratch_ = ModelParts{};
    std::map<Key, FarGroup> groups;
    for (auto& [key, parts] : cells_) {
        const auto& [cx, cz, layer, shadows] = key;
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
                    FarGroup& group =
                        groups[{FloorDiv(cx, farGroupCells), FloorDiv(cz, farGroupCells), layer, shadows}];
                    group.standIns.Append(*renderer.lodMesh, Mat4::Identity());
                    group.cells.push_back(&renderer);
                }
            }
            // Window glass and lamp heads sit on walls and posts whose shadows already fall there.
            renderer.castShadows = shadows && s.material == &materials.body;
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
        const auto& [gx, gz, layer, shadows] = key;
        GameObject& o =
            engine.CreateObject("KotaJauh " + std::to_string(gx) + "," + std::to_string(gz), &parent);
        o.layer = layer;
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
