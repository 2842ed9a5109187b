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

namespace narik {

namespace {

using namespace icons;

const Color kCard = Color::Hex(0xF4F8F7);
const Color kInk = Color::Hex(0x24323A);
const Color kMuted = Color::Hex(0x5E6D73);
const Color kAccent = Color::Hex(0x1F8A7A);
const Color kGold = Color::Hex(0xF2B233);
const Color kStarOff = Color::Hex(0xD5DCDA);

constexpr float kPadding = 22.f;
constexpr float kSpacing = 8.f;
constexpr float kHeaderHeight = 48.f;
constexpr float kStarSize = 36.f;

Text& AddText(RectTransform& rt, const std::string& text, float size, Color color, TextAnchor align,
              FontStyle style = FontStyle::Normal) {
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    t.fontStyle = style;
    t.raycastTarget = false;
    return t;
}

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
    Image& card = line.gameObject().AddComponent<Image>();
    card.color = kCard;
    card.cornerRadius = 20;
    card.raycastTarget = false;
    auto& stack = line.gameObject().AddComponent<VerticalLayoutGroup>();
    stack.padding = {kPadding, kPadding, kPadding, kPadding};
    stack.spacing = kSpacing;
    stack.childControlHeight = true;  // the review takes the height its words need

    // The name has the whole width; the fare sits at the end of the star row.
    RectTransform& header = Part(e, "Header", line, kHeaderHeight);
    RectTransform& nameRect = RectTransform::Create(e, "Nama", &header);
    nameRect.Stretch();
    Text& name = AddText(nameRect, "", 32, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
    name.horizontalOverflow = TextOverflow::Overflow;

    // Grey stars behind, gold ones in front: a two-star ride shows two gold and three grey.
    RectTransform& stars = Part(e, "Bintang", line, kStarSize);
    std::vector<GameObject*> gold;
    for (int k = 0; k < HistoryPrefabCustomer::kStarCount; ++k) {
        RectTransform& slot = RectTransform::Create(e, "Slot" + std::to_string(k), &stars);
        slot.AnchorAt({0, 0.5f}, {k * (kStarSize + 6.f), 0}, {kStarSize, kStarSize});
        AddText(slot, kIconStar, 30, kStarOff, TextAnchor::MiddleCenter);
        RectTransform& star = RectTransform::Create(e, "Star" + std::to_string(k), &slot);
        star.Stretch();
        AddText(star, kIconStar, 30, kGold, TextAnchor::MiddleCenter);
        gold.push_back(&star.gameObject());
    }
    RectTransform& fareRect = RectTransform::Create(e, "Harga", &stars);
    fareRect.anchorMin = {1, 0};
    fareRect.anchorMax = {1, 1};
    fareRect.pivot = {1, 0.5f};
    fareRect.sizeDelta = {150, 0};
    Text& fare = AddText(fareRect, "", 32, kAccent, TextAnchor::MiddleRight, FontStyle::Bold);

    RectTransform& reviewRect = Part(e, "Review", line, 40);
    Text& review = AddText(reviewRect, "", 28, kMuted, TextAnchor::UpperLeft);
    review.lineSpacing = 1.1f;

    auto& entry = line.gameObject().AddComponent<HistoryPrefabCustomer>();
    entry.namaCustomer = &name;
    entry.hargaCustomer = &fare;
    entry.reviewCustomer = &review;
    entry.starImage = gold;
    entry.UpdateStarImages();

    auto& height = line.gameObject().AddComponent<AutoHeightReviewOjol>();
    height.childnya = {&header, &stars, &reviewRect};
    height.offsetHeight = 2 * kPadding + 2 * kSpacing;
    return line.gameObject();
}

}  // namespace

void RegisterHistoryLineTemplate(Engine& engine) {
    engine.RegisterTemplate(kHistoryLineTemplate, BuildHistoryLine);
}

}  // namespace narik
