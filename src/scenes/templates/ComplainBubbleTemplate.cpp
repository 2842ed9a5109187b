/*
 * Builds the complaint bubble as a canvas with a card, a tail, a stripe and a text, and puts the
 * CustomerComplainSingleton on the card. The same builder serves the registered template and
 * EnsureComplainBubble, which builds only while the singleton's instance is null. It then reads
 * that instance again, so the component must have set it by the time the builder returns.
 */
#include "scenes/templates/ComplainBubbleTemplate.h"

#include "orders/CustomerComplainSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

GameObject& BuildComplainBubble(Engine& e) {
    UiSystem::Ensure(e);
    Canvas& canvas = Canvas::Create(e, kComplainBubbleTemplate);
    canvas.sortingOrder = 50;
    RectTransform& root = *canvas.GetComponent<RectTransform>();

    // Top middle, under the status bar, where the player looks while riding.
    RectTransform& bubble = Place(e, "Bubble", root, {0.5f, 1.f}, {0, -150}, {400, 96});
    // With the pivot in the middle, a change of scale opens the bubble evenly from its centre.
    bubble.pivot = {0.5f, 0.5f};
    Fill(bubble, kCard, 40, true).raycastTarget = false;
    // The tail at the bubble's lower left points down toward the passenger behind the rider.
    RectTransform& tail = Place(e, "Ekor", bubble, {0.2f, 0.f}, {0, 4}, {34, 34});
    // Turned by 45 degrees, the square stands on a corner and measures about 48 from tip to tip.
    tail.transform().SetLocalRotation(Quat::Euler(0, 0, 45.f));
    Fill(tail, kCard).raycastTarget = false;
    Fill(Place(e, "Garis", bubble, {0.f, 0.5f}, {18, 0}, {8, 56}), kWarm, 4).raycastTarget = false;

    Text& text = TextOn(Stretch(e, "Text", bubble, 25, 0, 25, 0), "", 34, kInk, TextAnchor::MiddleCenter,
                        FontStyle::Bold);
    text.horizontalOverflow = TextOverflow::Overflow;

    // Zero scale hides the bubble while its object stays active, and the component with it.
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
