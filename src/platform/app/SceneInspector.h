#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/app/JsonValue.h"

namespace narik {

class Component;
class Engine;

// The built scene as data, for `--inspect` and tests: the scene's name, counts of objects by tag
// and by layer (under its name in `layerNames`, or "Layer N" for a layer without one), of components
// by type name, and the navigation mesh (polygons, vertices, triangles per area). Inactive objects
// count too, under "objectsInactive" as well.
JsonValue DescribeScene(const Engine& engine, std::span<const std::string_view> layerNames = {});

// The component's class name without the namespace ("BoxCollider").
std::string ComponentTypeName(const Component& component);

}  // namespace narik
