#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace narik {

class RectTransform;

// Grows a screen element with the texts it holds: its height is the sum of its parts' heights
// plus a fixed extra, every frame, so a long review makes a taller history line.
class AutoHeightReviewOjol : public Component {
  public:
    std::vector<RectTransform*> childnya;  // the parts stacked inside
    float offsetHeight = 0.f;              // paddings and gaps around them

    float totalHeight() const { return totalHeight_; }

    void Start() override;
    void Update() override;

  private:
    float totalHeight_ = 0.f;
    RectTransform* rect_ = nullptr;
};

}  // namespace narik
