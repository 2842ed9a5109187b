#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace narik {

// An on/off switch: a click flips it; the check graphic shows while it is on.
class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // raises onValueChanged when the state changes
    void SetIsOnWithoutNotify(bool on);
    void SetCheckGraphic(Graphic* graphic);
    Graphic* checkGraphic() const { return check_.get(); }

    unsigned handledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerClick(PointerEventData& e) override;
    void Update() override;

  private:
    void ShowState();
    bool isOn_ = true;
    Ref<Graphic> check_;
};

}  // namespace narik
