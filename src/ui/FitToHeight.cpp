/*
 * Scales a screen object by the height its parent leaves free, measured again every LateUpdate.
 */
#include "ui/FitToHeight.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace narik::ui {

float FitToHeight::ScaleFor(float height, float parentHeight) const {
    if (height <= 0.f) return 1.f;
    const float room = parentHeight - topMargin - bottomReserve;
    // A 1000 tall object with 800 of room gets 0.8; with 1200 it stays at 1, and negative room
    // gives 0.
    return std::clamp(room / height, 0.f, 1.f);
}

void FitToHeight::Fit() {
    auto* rt = GetComponent<RectTransform>();
    RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent) return;
    const float s = ScaleFor(rt->rect().height, parent->rect().height);
    if (transform().localScale().x != s) transform().SetLocalScale({s, s, 1.f});
}

}  // namespace narik::ui
