/*
 * Start looks up the element's own RectTransform once; Update measures the parts again each frame,
 * skipping null ones, and does nothing without that rect.
 */
#include "orders/AutoHeightReviewOjol.h"

#include "platform/ui/RectTransform.h"

namespace narik {

void AutoHeightReviewOjol::Start() { rect_ = GetComponent<RectTransform>(); }

void AutoHeightReviewOjol::Update() {
    if (!rect_) return;
    totalHeight_ = 0.f;
    for (const RectTransform* part : childnya)
        if (part) totalHeight_ += part->rect().height;
    rect_->SetHeight(totalHeight_ + offsetHeight);
}

}  // namespace narik
