#pragma once

#include "platform/engine/Component.h"

namespace narik {

class FreeLookCamera;
class TouchField;

// Orbits the third-person camera with drags on its touch area, at the sensitivity the player set,
// and lets the camera swing back behind the motorcycle only while riding and not dragging.
class Cinetouch : public Component {
  public:
    FreeLookCamera* cineCam = nullptr;
    TouchField* touchField = nullptr;
    float sensitivity = 0.1f;  // replaced by the saved setting when created
    bool recenterCameraLook = false;
    float movementThreshold = 1.f;  // pixels per frame a drag must exceed

    float touchDistMagnitude() const { return touchDistMagnitude_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    static constexpr float kHorizontalFactor = 200.f;
    float touchDistMagnitude_ = 0.f;
};

}  // namespace narik
