#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"

namespace narik {
class Engine;
class MeshRenderer;
class Transform;
}  // namespace narik

namespace narik::city {

// The city's shared materials: vertex-coloured walls, streets and props; window glass that lights
// up at night; lamp heads and signs that glow.
struct CityMaterials {
    MaterialPtr body;
    MaterialPtr glass;
    MaterialPtr glow;
    static CityMaterials Create();
};

// Builders for one model: its body, its glass and its glowing parts, each with the same placement.
struct ModelParts {
    MeshBuilder body{"Body"};
    MeshBuilder glass{"Glass"};
    MeshBuilder glow{"Glow"};
    // What is drawn of the body far off: buildings as their walls and roofs, no props.
    MeshBuilder far{"Far"};
    void SetTransform(const Mat4& m) {
        body.SetTransform(m);
        glass.SetTransform(m);
        glow.SetTransform(m);
        far.SetTransform(m);
    }
};

// The city's meshes gathered straight into square cells, so thousands of buildings and props draw
// as a few hundred meshes without keeping a copy per building. Emit makes one object per cell,
// layer and surface. Without a picture to draw (headless) it keeps nothing: each model is built
// into one scratch set of parts and dropped, and Emit makes no objects.
class CityChunks {
  public:
    explicit CityChunks(float cellSize = 160.f, bool keepGeometry = true)
        : cellSize_(cellSize), keepGeometry_(keepGeometry) {}
    // The parts of the cell at `xz` that do or do not cast shadows. `layer` says what the model is;
    // cells draw all layers together, since every camera sees them all.
    ModelParts& At(Vec2 xz, int layer, bool castShadows);
    // Cells whose nearest point is farther from the camera than this draw their far parts only
    // (buildings without their detail, no props, glass or lamps); 0 draws the full cells always.
    float farDistance = 0.f;
    // Far off, the stand-ins of this many cells square draw as one (where the whole group is far),
    // so the far city costs a few draws; 1 keeps each cell's own.
    int farGroupCells = 1;
    // Returns the number of objects made.
    int Emit(Engine& engine, Transform& parent, const CityMaterials& materials);

  private:
    using Key = std::tuple<int, int, int, bool>;  // cell x, cell z, the object's layer, shadows
    struct FarGroup {
        MeshBuilder standIns{"Far"};
        std::vector<MeshRenderer*> cells;
    };
    void EmitFarGroups(Engine& engine, Transform& parent, const CityMaterials& materials,
                       std::map<Key, FarGroup>& groups) const;
    float cellSize_;
    bool keepGeometry_;
    ModelParts scratch_;
    std::map<Key, std::unique_ptr<ModelParts>> cells_;
};

}  // namespace narik::city
