#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"
#include "platform/ui/UiMeshBuilder.h"

namespace narik {

class RectTransform;

// Base of everything drawn on a screen rectangle. A graphic with `raycastTarget` set takes the
// pointer: it is found by touches and clicks over it and hides whatever lies beneath.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into the colour by a selectable's state (pressed, disabled); white otherwise.
    Color stateTint = Color::White();

    RectTransform* rectTransform() const;
    Color drawColor() const { return Multiply(color, stateTint); }

    // Adds this graphic's triangles for one frame.
    virtual void Populate(UiMeshBuilder& mesh, const UiDrawContext& ctx) = 0;
};

}  // namespace narik
