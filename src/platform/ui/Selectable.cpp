/*
 * Counts presses on a widget and, on each update, moves the target graphic's tint towards the
 * colour for its state. Disabling the component forgets the presses.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace narik {

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic ? graphic->RefAs<Graphic>() : Ref<Graphic>();
    // From here on the object's own graphic is no longer used, even if null was set.
    targetSet_ = true;
}

Graphic* Selectable::targetGraphic() const { return targetSet_ ? target_.get() : GetComponent<Graphic>(); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) ++presses_;
}
void Selectable::OnPointerUp(PointerEventData&) {
    // A release may arrive for a press that was not counted, or after OnDisable cleared the count.
    if (presses_ > 0) --presses_;
}

void Selectable::OnDisable() { presses_ = 0; }

Color Selectable::StateColor() const {
    if (!interactable) return colors.disabled;
    return presses_ > 0 ? colors.pressed : colors.normal;
}

void Selectable::Update() {
    Graphic* g = targetGraphic();
    if (!g) return;
    Color goal = StateColor();
    // Fades at a steady rate: a full change of any channel takes fadeDuration.
    float step = colors.fadeDuration <= 0.f ? 1.f : time().unscaledDeltaTime / colors.fadeDuration;
    Color& c = g->stateTint;
    c = {math::MoveTowards(c.r, goal.r, step), math::MoveTowards(c.g, goal.g, step),
         math::MoveTowards(c.b, goal.b, step), math::MoveTowards(c.a, goal.a, step)};
}

}  // namespace narik
