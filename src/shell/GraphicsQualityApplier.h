#pragma once

#include "platform/engine/Component.h"
#include "platform/render/GraphicsQuality.h"

namespace narik {

// Keeps the street's view distance, haze and shadows at the stored quality: applied when the
// street starts and again whenever the setting changes.
class GraphicsQualityApplier : public Component {
  public:
    float checkInterval = 0.5f;  // real seconds between looks at the store

    void Start() override;
    void Update() override;

  private:
    void Apply(GraphicsQuality quality);
    int applied_ = -1;
    float sinceCheck_ = 0.f;
};

}  // namespace narik
