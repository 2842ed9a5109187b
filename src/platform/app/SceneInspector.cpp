/*
 * Walks the engine's live objects and its navigation mesh and reduces them to counts in a JSON
 * document. DescribeScene makes one pass over the objects, tallying tags, layers and component
 * types together, then adds the mesh summary from DescribeNavMesh. The tallies rely on
 * JsonValue::Add, which starts a missing key at 0, so no key has to be prepared.
 */
#include "platform/app/SceneInspector.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavMesh.h"

namespace narik {

namespace {

JsonValue DescribeNavMesh(const NavMesh* nav) {
    JsonValue out = JsonValue::Object();
    // A missing mesh and an empty one give the same answer, a single "built": false, so readers
    // must check that member before looking for the others.
    if (!nav || nav->empty()) {
        out.Set("built", false);
        return out;
    }
    const NavMeshTriangulation t = nav->CalculateTriangulation();
    JsonValue areas = JsonValue::Object();
    for (int area : t.areas) {
        std::string_view name = nav->areaNames().Name(area);
        // An area without a name is counted under its number, so its triangles still show up.
        areas.Add(name.empty() ? std::to_string(area) : std::string(name));
    }
    out.Set("built", true);
    out.Set("tiles", nav->data()->tileCount());
    out.Set("polygons", nav->data()->polygonCount());
    out.Set("vertices", static_cast<std::int64_t>(t.vertices.size()));
    // Three indices make one triangle: 12 indices give 4.
    out.Set("triangles", static_cast<std::int64_t>(t.indices.size() / 3));
    out.Set("trianglesByArea", areas);
    out.Set("loadedFromCache", nav->data()->loadedFromCache());
    return out;
}

}  // namespace

std::string ComponentTypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer must release it with std::free
    // and not delete. If it fails, the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "narik::BoxCollider" becomes "BoxCollider".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

JsonValue DescribeScene(const Engine& engine, std::span<const std::string_view> layerNames) {
    JsonValue tags = JsonValue::Object(), layerCounts = JsonValue::Object(), components = JsonValue::Object();
    std::int64_t objects = 0, inactive = 0;
    for (GameObject* o : engine.AllObjects(true)) {
        // Objects already marked destroyed can still be in the list; they are left out of every
        // tally.
        if (o->destroyed()) continue;
        ++objects;
        if (!o->activeInHierarchy()) ++inactive;
        tags.Add(o->tag);
        const int number = o->layer;
        // The bounds test guards the lookup. A number outside the span, or one whose name is
        // empty, is reported by number: layer 9 with 8 names becomes "Layer 9".
        std::string_view layer =
            number >= 0 && static_cast<std::size_t>(number) < layerNames.size() ? layerNames[number] : "";
        layerCounts.Add(layer.empty() ? "Layer " + std::to_string(number) : std::string(layer));
        // Counts components and not objects, so an object carrying two of one type adds 2.
        for (const auto& c : o->components()) components.Add(ComponentTypeName(*c));
    }
    JsonValue out = JsonValue::Object();
    out.Set("scene", engine.activeSceneName());
    out.Set("objects", objects);
    out.Set("objectsInactive", inactive);
    out.Set("tags", tags);
    out.Set("layers", layerCounts);
    out.Set("components", components);
    out.Set("navMesh", DescribeNavMesh(engine.service<NavMesh>()));
    return out;
}

}  // namespace narik
