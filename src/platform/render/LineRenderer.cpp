/*
 * Holds a line's points and keeps the line listed with the engine's RenderWorld while it is
 * enabled. Points set by index need the count set first, since indexing never grows the list.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace narik {

void LineRenderer::SetPositionCount(int count) {
    // Growing keeps the existing points; shrinking drops them from the end.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer '" + gameObject().name + "': point " + std::to_string(index) +
                     " is outside its " + std::to_string(positionCount()) + " points");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    // An index out of range reads as a default point, without the warning SetPosition gives.
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    // Local points are transformed anew on each call, so the result follows the object's current
    // transform.
    std::vector<Vec3> out;
    out.reserve(positions_.size());
    for (Vec3 p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

void LineRenderer::OnEnable() { RenderWorld::Of(engine()).lines.Add(this); }

void LineRenderer::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find(engine())) w->lines.Remove(this);
}

}  // namespace narik
