#pragma once

#include <string>

#include "platform/app/JsonValue.h"

namespace narik {

class Component;
class Engine;

// The built scene as data, for `--inspect` and tests: the scene's name, counts of objects by tag
// and by layer name, of components by type name, and the navigation mesh (polygons, vertices,
// triangles per area). Inactive objects count too, under "objectsInactive" as well.
JsonValue DescribeScene(const Engine& engine);

// The component's class name without the namespace ("BoxCollider").
std::string ComponentTypeName(const Component& component);

}  // namespace narik
