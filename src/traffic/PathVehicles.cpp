/*
 * Flattens the objects below a loop's root into one ordered list, each parent placed ahead of its
 * children.
 */
#include "traffic/PathVehicles.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace narik {

namespace {
void CollectActive(Transform& parent, std::vector<GameObject*>& out) {
    for (Transform* child : parent.children()) {
        // An inactive object takes its whole branch out of the list, children that are active
        // themselves included.
        if (!child->gameObject().activeSelf()) continue;
        out.push_back(&child->gameObject());
        CollectActive(*child, out);
    }
}
}  // namespace

std::vector<GameObject*> PathVehicles::ActiveBelow(Transform& root) {
    std::vector<GameObject*> out;
    CollectActive(root, out);
    return out;
}

void PathVehicles::RebuildNodes() { nodes = ActiveBelow(transform()); }

}  // namespace narik
