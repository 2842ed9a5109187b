#pragma once

#include "core/EnumIconType.h"
#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class Camera;

// One place's icon in the world, on the map layer: it always faces the map camera and turns with
// it, and pulses for a few seconds when its kind is picked in the legend.
class ItemMapIcon : public Component {
  public:
    Camera* minimapCam = nullptr;
    EnumIconType iconType = EnumIconType::Motor;

  private:
    Vec3 iconOriginalScales{1.f, 1.f, 1.f};

  public:
    static constexpr float kPulseScale = 1.25f;
    static constexpr float kPulseHalfPeriod = 0.5f;
    static constexpr float kPulseSeconds = 3.f;
    static constexpr const char* kHideOperation = "HideIconCountPanel";

    void PlayAnimation();
    void HideIconCountPanel();
    Vec3 OriginalScale() const { return iconOriginalScales; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace narik
