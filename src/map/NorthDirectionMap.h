#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class Transform;

// The compass needle over the minimap: it turns with the map camera's heading, so its tip shows
// where north lies on a heading-up map (and stands upright on the north-up full map).
class NorthDirectionMap : public Component {
  public:
    Transform* minimapCam = nullptr;

  private:
    Vec3 eulerRotation;

  public:
    void Update() override;
};

}  // namespace narik
