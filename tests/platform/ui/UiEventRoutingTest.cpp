/*
 * Checks which widget a press, drag or lift reaches when widgets overlap, are switched off, sit
 * inside one another or are clipped by a mask. The tests place widgets on a fresh UiTestScreen in
 * units from the canvas centre, send input through the engine and run frames, so a handler's
 * counter can be read as soon as the helper returns. Where widgets overlap, creation order
 * matters: a later sibling lies on top and is hit first.
 */
#include <gtest/gtest.h>

#include "UiTestScreen.h"
#include "platform/input/HoldButton.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace narik {
namespace {

using test::UiTestScreen;

TEST(UiEventRouting, the_topmost_widget_takes_the_click) {
    UiTestScreen s;
    int below = 0, above = 0;
    s.ButtonAt("Below", {0, 0}, {300, 300}, &below);
    s.ButtonAt("Above", {50, 0}, {200, 200}, &above);  // later sibling: drawn on top
    s.Click({60, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // Below spans x -150 to 150 and Above spans -50 to 150, so 60 lies in both and -120 in Below
    // alone.
    s.Click({-120, 0});  // only the lower button is there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST(UiEventRouting, a_full_screen_blocker_swallows_touches_until_it_stops_taking_them) {
    UiTestScreen s;
    int clicks = 0;
    s.ButtonAt("Button", {0, 0}, {200, 200}, &clicks);
    RectTransform& blocker = RectTransform::Create(s.engine, "Blocker", &s.root);
    blocker.Stretch();
    auto& image = blocker.gameObject().AddComponent<Image>();
    image.color = {0, 0, 0, 0};  // invisible, yet it takes every touch
    s.Click({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(s.ui.Raycast(UiTestScreen::Screen({0, 0})), &blocker.gameObject());

    // The blocker object stays active; only its image leaves the hit test, so the same click now
    // reaches the button beneath.
    image.raycastTarget = false;
    s.Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST(UiEventRouting, inactive_and_disabled_widgets_are_passed_over) {
    UiTestScreen s;
    int below = 0, above = 0;
    s.ButtonAt("Below", {0, 0}, {300, 300}, &below);
    Button& top = s.ButtonAt("Above", {0, 0}, {300, 300}, &above);
    top.gameObject().SetActive(false);
    s.Click({0, 0});
    EXPECT_EQ(below, 1);

    top.gameObject().SetActive(true);
    top.interactable = false;  // still blocks, but does nothing
    s.Click({0, 0});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);

    // The button is made interactable again along with this, so a count that stays at 0 can only
    // be due to the inactive canvas.
    s.canvas.gameObject().SetActive(false);
    top.interactable = true;
    s.Click({0, 0});
    EXPECT_EQ(above, 0);
}

TEST(UiEventRouting, a_label_inside_a_button_clicks_the_button) {
    UiTestScreen s;
    int clicks = 0;
    Button& b = s.ButtonAt("Button", {0, 0}, {300, 100}, &clicks);
    RectTransform& label = RectTransform::Create(s.engine, "Label", b.GetComponent<RectTransform>());
    // The label fills its parent, so the click point lies over both, yet the handler sits on the
    // parent and must run exactly once.
    label.Stretch();
    label.gameObject().AddComponent<Text>().text = "Terima";
    s.Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST(UiEventRouting, lifting_outside_the_pressed_button_is_no_click) {
    UiTestScreen s;
    int a = 0, b = 0;
    s.ButtonAt("A", {-200, 0}, {100, 100}, &a);
    s.ButtonAt("B", {200, 0}, {100, 100}, &b);
    s.MouseDown({-200, 0});
    s.MouseUp({200, 0});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST(UiEventRouting, each_finger_holds_its_own_button) {
    UiTestScreen s;
    auto makeHold = [&](const char* name, Vec2 at) -> HoldButton& {
        return s.Box(name, at, {150, 150}).gameObject().AddComponent<HoldButton>();
    };
    HoldButton& gas = makeHold("Gas", {700, -300});
    HoldButton& left = makeHold("Left", {-700, -300});
    int released = 0;
    gas.onRelease.AddListener([&released] { ++released; });
    // Both touches arrive in the same frame and are told apart by their ids. The left one lifts
    // first, so gas must stay held and its release listener must stay silent until touch 11 ends.
    s.input.InjectTouch(11, TouchAction::Down, UiTestScreen::Screen({700, -300}));
    s.input.InjectTouch(22, TouchAction::Down, UiTestScreen::Screen({-700, -300}));
    s.Frame();
    EXPECT_TRUE(gas.held());
    EXPECT_TRUE(left.held());
    s.input.InjectTouch(22, TouchAction::Up, UiTestScreen::Screen({-700, -300}));
    s.Frame();
    EXPECT_TRUE(gas.held());
    EXPECT_FALSE(left.held());
    EXPECT_EQ(released, 0);
    s.input.InjectTouch(11, TouchAction::Up, UiTestScreen::Screen({700, -300}));
    s.Frame();
    EXPECT_FALSE(gas.held());
    EXPECT_EQ(released, 1);
}

TEST(UiEventRouting, dragging_a_list_scrolls_it_and_cancels_the_row_click) {
    UiTestScreen s;
    RectTransform& view = s.Box("History", {0, 0}, {600, 400});
    view.gameObject().AddComponent<RectMask>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = RectTransform::Create(s.engine, "Content", &view);
    // Hangs the content from the window's top edge at the window's full width; the height of 1000
    // is ten rows of 100.
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.sizeDelta = {0, 1000};
    content.gameObject().AddComponent<VerticalLayoutGroup>();
    scroll.SetContent(&content);
    int rowClicks = 0;
    for (int i = 0; i < 10; ++i)
        s.ButtonAt("Row" + std::to_string(i), {0, 0}, {600, 100}, &rowClicks, &content);
    // The rows were all created at the same point, so the layout needs a frame to spread them out
    // before the press.
    s.Frame();

    s.MouseDown({0, 150});
    // Six moves of 25 go from y 150 to 300. The window ends at y 200, so the finger leaves it at
    // the third move and the drag must carry on.
    for (int step = 1; step <= 6; ++step) s.MouseMove({0, 150.f + 25.f * static_cast<float>(step)});
    s.MouseUp({0, 300});
    EXPECT_EQ(rowClicks, 0);
    EXPECT_GE(content.anchoredPosition().y, 149.f);  // the finger moved 150 units
    EXPECT_LE(content.anchoredPosition().y, 600.f);  // 1000 of content in a 400 window

    // Rows scrolled out of the window cannot be pressed through the mask.
    scroll.SetVerticalNormalizedPosition(0.5f);  // rows 0..2 lie above the window now
    s.Frame();
    s.Click({0, 250});  // over row 2, outside the window
    EXPECT_EQ(rowClicks, 0);
    // Half of the 600 units of scroll range lifts the content by 300, so row 3 now fills y 100 to
    // 200, under this click.
    s.Click({0, 150});
    EXPECT_EQ(rowClicks, 1);
}

}  // namespace
}  // namespace narik
