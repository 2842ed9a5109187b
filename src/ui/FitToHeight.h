#pragma once

#include "platform/engine/Component.h"

namespace narik::ui {

// Shrinks its screen object evenly when the window is too short for it: its full height must fit
// between `topMargin` and `bottomReserve` of its parent (a canvas whose height follows the window's
// shape), or it is scaled down until it does. Never scales above 1.
class FitToHeight : public Component {
  public:
    float topMargin = 0.f;
    float bottomReserve = 0.f;

    // The scale that fits `height` into a parent `parentHeight` tall with these margins.
    float ScaleFor(float height, float parentHeight) const;

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    void Fit();
};

}  // namespace narik::ui
