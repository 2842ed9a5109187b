#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace narik {

class Engine;
class Image;
class RectTransform;

namespace ui {

// A row of five stars filled from the left by its Image's fill amount (0..1, so 0.7 shows three and
// a half stars): grey stars under gold ones seen through a mask as wide as the fill.
class StarBar : public Component {
  public:
    Image* source = nullptr;        // whose fillAmount is shown
    RectTransform* mask = nullptr;  // widened to the fill
    float fullWidth = 0.f;

    void LateUpdate() override;
};

// Builds the row under `parent` (placed as by Place) and returns the Image to set the fill on.
Image& MakeStarBar(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos,
                   float starSize);

}  // namespace ui
}  // namespace narik
