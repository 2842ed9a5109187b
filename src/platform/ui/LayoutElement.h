#pragma once

#include "platform/engine/Component.h"

namespace narik {

// Overrides what a layout group reads as an object's preferred size (negative = not set).
class LayoutElement : public Component {
  public:
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    bool ignoreLayout = false;
};

}  // namespace narik
