#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class GameObject;
class Transform;

// A closed loop of road points for traffic: the loop's object, whose child objects are the points in
// travel order (the last joins the first). The scene keeps the list built from the children.
class PathVehicles : public Component {
  public:
    Color lineColor = Color::Hex(0xffd000);
    std::vector<GameObject*> nodes;

    // Every active object below this one, depth first in hierarchy order, this one excluded.
    void RebuildNodes();
    // The same list below any loop root, as a car builds its own copy.
    static std::vector<GameObject*> ActiveBelow(Transform& root);
};

}  // namespace narik
