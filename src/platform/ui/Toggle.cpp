/*
 * Flips a boolean on click and enables the check graphic to match, notifying listeners after state
 * and graphic agree.
 */
#include "platform/ui/Toggle.h"

namespace narik {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowState();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check_ = graphic ? graphic->RefAs<Graphic>() : Ref<Graphic>();
    ShowState();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
    if (Graphic* g = check_.get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

void Toggle::Update() {
    Selectable::Update();
    // Repeated on each update, so a check graphic enabled or disabled elsewhere is brought back to
    // the toggle's state.
    ShowState();
}

}  // namespace narik
