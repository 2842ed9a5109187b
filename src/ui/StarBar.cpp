/*
 * Shows a rating as two identical rows of stars, the gold one clipped by a mask over the grey one.
 * Callers set fillAmount on the Image that MakeStarBar returns; LateUpdate turns it into the
 * mask's width.
 */
#include "ui/StarBar.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "ui/Widgets.h"

namespace narik::ui {

namespace {
constexpr int kStars = 5;

void StarRow(Engine& e, RectTransform& parent, float starSize, Color color) {
    for (int i = 0; i < kStars; ++i) {
        // Placed from the parent's left edge, so the gold stars stay exactly over the grey ones
        // while the mask widens.
        LabelAt(e, "Bintang" + std::to_string(i + 1), parent, {0, 0.5f}, {starSize * i, 0},
                {starSize, starSize}, kIconStar, starSize * 0.8f, color, TextAnchor::MiddleCenter)
            .raycastTarget = false;
    }
}
}  // namespace

void StarBar::LateUpdate() {
    if (!source || !mask) return;
    // Stars 40 wide make a full width of 200, so a fill of 0.7 opens the mask to 140.
    const float width = fullWidth * std::clamp(source->fillAmount, 0.f, 1.f);
    if (mask->sizeDelta.x != width) mask->sizeDelta = {width, mask->sizeDelta.y};
}

Image& MakeStarBar(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos,
                   float starSize) {
    const float width = starSize * kStars;
    RectTransform& bar = Place(e, name, parent, anchor, pos, {width, starSize});
    // Clear, because this Image only holds the amount.
    Image& fill = Fill(bar, Color::Clear());
    fill.type = Image::Type::Filled;
    fill.fillAmount = 0.f;
    fill.raycastTarget = false;
    StarRow(e, bar, starSize, kStarOff);
    RectTransform& lit = Place(e, "Isi", bar, {0, 0.5f}, {0, 0}, {0, starSize});
    lit.gameObject().AddComponent<RectMask>();
    StarRow(e, lit, starSize, kGold);
    auto& stars = bar.gameObject().AddComponent<StarBar>();
    stars.source = &fill;
    stars.mask = &lit;
    stars.fullWidth = width;
    return fill;
}

}  // namespace narik::ui
