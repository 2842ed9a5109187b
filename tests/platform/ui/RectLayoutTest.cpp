/*
 * Checks where UI rectangles end up in screen pixels, from anchors, pivots and canvas scaling
 * through parent transforms to a vertical list. The tests build boxes under a UiTestScreen root
 * and compare screenRect or rect with numbers worked out by hand. Placement is read straight after
 * the properties are set, while the list test has to run a frame first so that the layout
 * components can act.
 */
#include <gtest/gtest.h>

#include "UiTestScreen.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace narik {
namespace {

using test::UiTestScreen;

struct LayoutCase {
    const char* name;
    Vec2 screen;  // window pixels
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect expected;  // screen pixels, y up
};

TEST(UiRectLayout, anchors_pivot_and_canvas_scaling_place_rectangles_on_screen) {
    // The halfway blend is geometric: the square root of 1.25 × 1 is about 1.118, where a plain
    // average would give 1.125.
    const float wide = std::sqrt(1.25f);  // 2400×1080 blends width (×1.25) and height (×1) halfway
    // At 720p the scale is 2/3, so the corner box starts at (1920 - 20 - 300) × 2/3, about 1066.7
    // pixels. With stretched anchors the size is added to the parent's: 1920 - 40 = 1880 wide,
    // centred on 960 - 10 = 950, which puts the left edge at 10.
    const LayoutCase cases[] = {
        {"centred",
         {1920, 1080},
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         {860, 490, 200, 100}},
        {"offset from centre",
         {1920, 1080},
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {100, -50},
         {200, 100},
         {960, 440, 200, 100}},
        {"bottom-right corner at 720p",
         {1280, 720},
         {1, 0},
         {1, 0},
         {1, 0},
         {-20, 20},
         {300, 150},
         {1600 * 2.f / 3, 20 * 2.f / 3, 200, 100}},
        {"stretched with offsets",
         {1920, 1080},
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-10, -10},
         {-40, -60},
         {10, 20, 1880, 1020}},
        {"top-left on a wide phone",
         {2400, 1080},
         {0, 1},
         {0, 1},
         {0, 1},
         {0, 0},
         {100, 100},
         {0, 1080 - 100 * wide, 100 * wide, 100 * wide}},
        {"top stretch band", {1920, 1080}, {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 80}, {0, 990, 1920, 80}},
    };
    for (const LayoutCase& c : cases) {
        // A new screen for each case keeps window size and objects from carrying over.
        UiTestScreen s;
        s.input.SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        RectTransform& rt = RectTransform::Create(s.engine, c.name, &s.root);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.size;
        rt.SetAnchoredPosition(c.position);
        UiRect r = rt.screenRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.05f) << c.name;
        EXPECT_NEAR(r.y, c.expected.y, 0.05f) << c.name;
        EXPECT_NEAR(r.width, c.expected.width, 0.05f) << c.name;
        EXPECT_NEAR(r.height, c.expected.height, 0.05f) << c.name;
    }
}

TEST(UiRectLayout, children_follow_their_parents_position_scale_and_rotation) {
    UiTestScreen s;
    RectTransform& parent = s.Box("Parent", {100, 0}, {400, 400});
    RectTransform& child = RectTransform::Create(s.engine, "Child", &parent);
    // The given point acts as both anchor and pivot, so the child's bottom-left corner sits 10
    // units in from the parent's. The parent spans 860 to 1260 across, which puts the child at
    // 870.
    child.AnchorAt({0, 0}, {10, 10}, {50, 50});
    UiRect r = child.screenRect();
    EXPECT_NEAR(r.x, 960 + 100 - 200 + 10, 1e-3f);
    EXPECT_NEAR(r.y, 540 - 200 + 10, 1e-3f);

    // Scaling the parent about its centre (its pivot) doubles the child's distance and size.
    parent.transform().SetLocalScale({2, 2, 1});
    r = child.screenRect();
    // The parent's centre stays at 1060 while its half width grows to 400, and the child's offset
    // of 10 becomes 20, giving 680.
    EXPECT_NEAR(r.x, 1060 - 400 + 20, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);

    // A quarter turn swaps a wide box's bounds.
    parent.transform().SetLocalScale({1, 1, 1});
    RectTransform& wideBox = s.Box("Wide", {0, 0}, {200, 100});
    wideBox.transform().SetLocalEulerAngles({0, 0, 90});
    r = wideBox.screenRect();
    EXPECT_NEAR(r.width, 100, 1e-2f);
    EXPECT_NEAR(r.height, 200, 1e-2f);
}

TEST(UiRectLayout, anchored_position_is_the_local_position_tweens_move) {
    UiTestScreen s;
    RectTransform& phone = s.Box("Phone", {0, 0}, {300, 600});
    // Anchors and pivot are in the middle of the screen, so local and anchored position coincide
    // and the centre moves to 960 + 500.
    phone.transform().SetLocalPosition({500, 0, 0});
    EXPECT_EQ(phone.anchoredPosition().x, 500.f);
    EXPECT_NEAR(phone.screenRect().center().x, 1460.f, 1e-3f);
}

TEST(UiRectLayout, vertical_list_stacks_rows_and_sizes_its_content) {
    UiTestScreen s;
    RectTransform& content = RectTransform::Create(s.engine, "Content", &s.root);
    content.AnchorAt({0.5f, 0.5f}, {0, 0}, {600, 10});
    // Set after AnchorAt, which would otherwise leave the pivot in the middle. With the pivot on
    // the top edge the content grows downwards and its top stays at 540.
    content.pivot = {0.5f, 1.f};
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 20, 20};
    group.spacing = 8;
    content.gameObject().AddComponent<ContentSizeFitter>();
    // All rows start at the same position, so any stacking comes from the group.
    for (int i = 0; i < 3; ++i) s.Box("Row" + std::to_string(i), {0, 0}, {50, 100}, &content);
    s.Frame();
    // The fitter replaces the initial height of 10 with 356: padding, three rows and two gaps.
    EXPECT_NEAR(content.rect().height, 20 + 3 * 100 + 2 * 8 + 20, 1e-3f);
    auto* second = content.transform().Find("Row1")->gameObject().GetComponent<RectTransform>();
    // The group widens the rows from 50 to the content's 600 minus 10 on each side, while their
    // height stays 100.
    EXPECT_NEAR(second->rect().width, 580, 1e-3f);
    // Top of the second row: the content's top minus padding, one row and one gap.
    EXPECT_NEAR(second->screenRect().yMax(), 540 - 20 - 100 - 8, 1e-3f);
}

}  // namespace
}  // namespace narik
