#pragma once

#include "platform/engine/Component.h"

namespace narik {

// Sizes its own rectangle to its content: a layout group's stacked height or a text's size.
class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;
};

}  // namespace narik
