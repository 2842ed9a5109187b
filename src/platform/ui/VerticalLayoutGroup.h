#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace narik {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Stacks the active children from the top down, each at its preferred height, stretched across
// the width (or aligned when the widths are the children's own).
class VerticalLayoutGroup : public Component {
  public:
    RectOffset padding;
    float spacing = 0.f;
    bool childControlWidth = true;    // children stretch over the width between the paddings
    bool childControlHeight = false;  // a text child takes its preferred height
    TextAnchor childAlignment = TextAnchor::UpperCenter;  // horizontal placement of fixed widths

    float preferredHeight() const { return preferredHeight_; }

  private:
    friend class LayoutRebuilder;
    float preferredHeight_ = 0.f;
};

}  // namespace narik
