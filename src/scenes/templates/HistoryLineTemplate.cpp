/*
 * Builds one ride-history card: a vertical stack of name row, star row and review, with the
 * components that fill it and fit its height. The texts start empty and are handed to
 * HistoryPrefabCustomer by pointer, together with the gold stars. AutoHeightReviewOjol gets the
 * three stacked rows and the fixed space around them, so a row added to the stack must also be
 * added there.
 */
#include "scenes/templates/HistoryLineTemplate.h"

#include <string>

#include "orders/AutoHeightReviewOjol.h"
#include "orders/HistoryPrefabCustomer.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

// Padding and spacing feed both the layout group and the height sum at the end, which keeps the
// two in step.
constexpr float kPadding = 22.f;
constexpr float kSpacing = 8.f;
constexpr float kHeaderHeight = 48.f;
constexpr float kStarSize = 36.f;

// Makes a row pinned to the parent's top edge. The anchors span the full width, so a width delta
// of 0 means exactly as wide as the parent, and the top pivot lets a taller row grow downward.
RectTransform& Part(Engine& e, const char* name, RectTransform& parent, float height) {
    RectTransform& rt = RectTransform::Create(e, name, &parent);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, height};
    return rt;
}

GameObject& BuildHistoryLine(Engine& e) {
    RectTransform& line = RectTransform::Create(e, kHistoryLineTemplate, nullptr);
    line.sizeDelta = {520, 180};
    Fill(line, kCardSoft, 20).raycastTarget = false;
    auto& stack = line.gameObject().AddComponent<VerticalLayoutGroup>();
    stack.padding = {kPadding, kPadding, kPadding, kPadding};
    stack.spacing = kSpacing;
    stack.childControlHeight = true;  // the review takes the height its words need

    // The name has the whole width; the fare sits at the end of the star row.
    RectTransform& header = Part(e, "Header", line, kHeaderHeight);
    Text& name = Label(e, Stretch(e, "Nama", header), "", 32, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
    name.horizontalOverflow = TextOverflow::Overflow;

    // Grey stars behind, gold ones in front: a two-star ride shows two gold and three grey.
    RectTransform& stars = Part(e, "Bintang", line, kStarSize);
    // Filled in order from the left, so entry k is the gold star of slot k.
    std::vector<GameObject*> gold;
    for (int k = 0; k < HistoryPrefabCustomer::kStarCount; ++k) {
        RectTransform& slot = RectTransform::Create(e, "Slot" + std::to_string(k), &stars);
        // Slots step by 42, the star's 36 and a gap of 6: slot 0 starts at 0, slot 3 at 126.
        slot.AnchorAt({0, 0.5f}, {k * (kStarSize + 6.f), 0}, {kStarSize, kStarSize});
        TextOn(slot, kIconStar, 30, kStarOff, TextAnchor::MiddleCenter);
        // The gold star is an object of its own in the slot, so it can be hidden while the grey
        // one stays.
        Text& star = Label(e, slot, kIconStar, 30, kGold, TextAnchor::MiddleCenter, FontStyle::Normal,
                           "Star" + std::to_string(k));
        gold.push_back(&star.gameObject());
    }
    RectTransform& fareRect = RectTransform::Create(e, "Harga", &stars);
    // Both anchors lie on the right edge, so the fare keeps its width of 150 and takes the height
    // of the star row.
    fareRect.anchorMin = {1, 0};
    fareRect.anchorMax = {1, 1};
    fareRect.pivot = {1, 0.5f};
    fareRect.sizeDelta = {150, 0};
    Text& fare = TextOn(fareRect, "", 32, kApp, TextAnchor::MiddleRight, FontStyle::Bold);

    RectTransform& reviewRect = Part(e, "Review", line, 40);
    Text& review = TextOn(reviewRect, "", 28, kMuted, TextAnchor::UpperLeft);
    review.lineSpacing = 1.1f;

    auto& entry = line.gameObject().AddComponent<HistoryPrefabCustomer>();
    entry.namaCustomer = &name;
    entry.hargaCustomer = &fare;
    entry.reviewCustomer = &review;
    entry.starImage = gold;
    // Comes after the star list is handed over, so the fresh card has its stars in place for this
    // call.
    entry.UpdateStarImages();

    auto& height = line.gameObject().AddComponent<AutoHeightReviewOjol>();
    height.childnya = {&header, &stars, &reviewRect};
    // The space the rows don't fill: 2 × 22 padding and two gaps of 8 between three rows, 60 in
    // all. With rows of 48, 36 and 40 the card needs 184.
    height.offsetHeight = 2 * kPadding + 2 * kSpacing;
    return line.gameObject();
}

}  // namespace

void RegisterHistoryLineTemplate(Engine& engine) {
    engine.RegisterTemplate(kHistoryLineTemplate, BuildHistoryLine);
}

}  // namespace narik
