#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace narik {

// An on-screen button held down rather than clicked (gas, brake, steering): it is pressed while
// any finger holds it, and tells when the first finger lands and the last one lifts.
class HoldButton : public Selectable {
  public:
    UiEvent<> onPress;
    UiEvent<> onRelease;

    bool held() const { return fingers_ > 0; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

  private:
    int fingers_ = 0;
};

}  // namespace narik
