/*
 * Fits an object to its text. ChangeText writes the text first, because the preferred size is
 * measured from it, then passes both measurements to FitBox or FitScale depending on
 * transformType. The two Fitted functions only compute and leave the object untouched; an axis
 * that is not followed keeps its current value.
 */
#include "shell/AutoSizePrefferedText.h"

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace narik {

void AutoSizePrefferedText::Start() {
    // Passes the text through unchanged, just to fit the object to what the scene already holds.
    if (prefferedText) ChangeText(prefferedText->text);
}

void AutoSizePrefferedText::ChangeText(const std::string& newText) {
    if (!prefferedText) return;
    prefferedText->text = newText;
    const float width = prefferedText->preferredWidth();
    const float height = prefferedText->preferredHeight();
    if (transformType == TransformType::rectTransform)
        FitBox(width, height);
    else if (transformType == TransformType::transform)
        FitScale(width, height);
}

Vec2 AutoSizePrefferedText::FittedBoxSize(Vec2 current, float preferredWidth, float preferredHeight) const {
    // A preferred width of 120 with an offset of 16 gives a box 136 wide.
    if (FollowsWidth()) current.x = preferredWidth + widthOffset;
    if (FollowsHeight()) current.y = preferredHeight + heightOffset;
    return current;
}

// The width is blended toward 1 by idealScale, so a long line grows the object less than in step;
// the height follows the text directly.
Vec3 AutoSizePrefferedText::FittedScale(Vec3 current, float preferredWidth, float preferredHeight) const {
    // With idealScale 0.8 a preferred width of 3 gives (3 - 1) * 0.8 + 1 = 2.6, while a width of 1
    // stays 1.
    const float blendedWidth = (preferredWidth - 1.f) * idealScale + 1.f;
    if (FollowsWidth()) current.x = blendedWidth * widthScaleFactor;
    if (FollowsHeight()) current.y = preferredHeight * heightScaleFactor;
    return current;
}

void AutoSizePrefferedText::FitBox(float preferredWidth, float preferredHeight) {
    if (!autoSizedRectTf) return;
    const UiRect box = autoSizedRectTf->rect();
    const Vec2 size = FittedBoxSize({box.width, box.height}, preferredWidth, preferredHeight);
    if (FollowsWidth()) autoSizedRectTf->SetWidth(size.x);
    if (FollowsHeight()) autoSizedRectTf->SetHeight(size.y);
}

void AutoSizePrefferedText::FitScale(float preferredWidth, float preferredHeight) {
    if (!scalableTransform) return;
    scalableTransform->SetLocalScale(
        FittedScale(scalableTransform->localScale(), preferredWidth, preferredHeight));
}

}  // namespace narik
