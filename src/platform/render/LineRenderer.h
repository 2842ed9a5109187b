#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

namespace narik {

// A polyline drawn as a flat ribbon turned toward each camera (the route line, seen from above by
// the map camera). Width and colour blend from the first point to the last. A point count of 0
// (or 1) draws nothing. Points are in world space unless `useWorldSpace` is false, when they move
// with the object.
class LineRenderer : public Component {
  public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    // Optional: its colour multiplies the line's.
    MaterialPtr material;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; negative counts are treated as 0.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (with a warning).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& positions() const { return positions_; }
    // The points in world space.
    std::vector<Vec3> WorldPositions() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderWorld;
    RenderSlot renderSlot_;
    std::vector<Vec3> positions_;
};

}  // namespace narik
