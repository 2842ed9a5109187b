#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace narik {

// Tints of a widget's graphic by state.
struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.08f;  // real seconds
};

// Base of the widgets the player operates: an interactable flag, and a target graphic tinted to
// show normal, pressed and disabled states (the graphic on the same object unless set).
class Selectable : public PointerHandler {
  public:
    bool interactable = true;
    ColorBlock colors;

    void SetTargetGraphic(Graphic* graphic);
    Graphic* targetGraphic() const;
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return presses_ > 0; }

    unsigned handledPointerEvents() const override { return kPointerDown | kPointerUp; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // Focus given and taken by the widget service (a click on the widget, a click elsewhere).
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void Update() override;
    void OnDisable() override;

  protected:
    Color StateColor() const;

  private:
    Ref<Graphic> target_;
    bool targetSet_ = false;
    int presses_ = 0;
};

}  // namespace narik
