#include "scenes/templates/ComplainBubbleTemplate.h"

#include "orders/CustomerComplainSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace narik {

namespace {

const Color kBubble = Color::Hex(0xFFFFFF);
const Color kInk = Color::Hex(0x24323A);
const Color kWarm = Color::Hex(0xF2994A);

GameObject& BuildComplainBubble(Engine& e) {
    UiSystem::Ensure(e);
    Canvas& canvas = Canvas::Create(e, kComplainBubbleTemplate);
    canvas.sortingOrder = 50;
    RectTransform& root = *canvas.GetComponent<RectTransform>();

    // Top middle, under the status bar, where the player looks while riding.
    RectTransform& bubble = RectTransform::Create(e, "Bubble", &root);
    bubble.AnchorAt({0.5f, 1.f}, {0, -150}, {400, 96});
    bubble.pivot = {0.5f, 0.5f};
    Image& body = bubble.gameObject().AddComponent<Image>();
    body.color = kBubble;
    body.cornerRadius = 40;
    body.shadow.enabled = true;
    body.raycastTarget = false;
    // The tail at the bubble's lower left points down toward the passenger behind the rider.
    RectTransform& tail = RectTransform::Create(e, "Ekor", &bubble);
    tail.AnchorAt({0.2f, 0.f}, {0, 4}, {34, 34});
    tail.transform().SetLocalRotation(Quat::Euler(0, 0, 45.f));
    Image& tailImage = tail.gameObject().AddComponent<Image>();
    tailImage.color = kBubble;
    tailImage.raycastTarget = false;
    RectTransform& edge = RectTransform::Create(e, "Garis", &bubble);
    edge.AnchorAt({0.f, 0.5f}, {18, 0}, {8, 56});
    Image& edgeImage = edge.gameObject().AddComponent<Image>();
    edgeImage.color = kWarm;
    edgeImage.cornerRadius = 4;
    edgeImage.raycastTarget = false;

    RectTransform& textRect = RectTransform::Create(e, "Text", &bubble);
    textRect.Stretch(25, 0, 25, 0);
    Text& text = textRect.gameObject().AddComponent<Text>();
    text.fontSize = 34;
    text.color = kInk;
    text.alignment = TextAnchor::MiddleCenter;
    text.horizontalOverflow = TextOverflow::Overflow;
    text.fontStyle = FontStyle::Bold;
    text.raycastTarget = false;

    bubble.transform().SetLocalScale(Vec3::Zero());
    auto& complain = bubble.gameObject().AddComponent<CustomerComplainSingleton>();
    complain.complainText = &text;
    return canvas.gameObject();
}

}  // namespace

void RegisterComplainBubbleTemplate(Engine& engine) {
    engine.RegisterTemplate(kComplainBubbleTemplate, BuildComplainBubble);
}

CustomerComplainSingleton& EnsureComplainBubble(Engine& engine) {
    if (CustomerComplainSingleton::instance) return *CustomerComplainSingleton::instance;
    BuildComplainBubble(engine);
    return *CustomerComplainSingleton::instance;
}

}  // namespace narik
