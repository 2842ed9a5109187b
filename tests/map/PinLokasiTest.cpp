#include <gtest/gtest.h>

#include "map/PinLokasi.h"

namespace narik {
namespace {

TEST(PinLokasi, the_distance_reads_in_whole_metres_then_in_kilometres) {
    struct Case {
        float metres;
        const char* text;
    };
    for (const Case c : {Case{0.f, "0 m"}, Case{149.6f, "150 m"}, Case{999.f, "999 m"},
                         Case{999.6f, "1.0 km"}, Case{1540.f, "1.5 km"}, Case{-3.f, "0 m"}})
        EXPECT_EQ(PinLokasi::DistanceText(c.metres), c.text) << c.metres;
}

TEST(PinLokasi, a_pin_stays_on_its_target_on_screen_and_is_held_at_the_edge_toward_it_otherwise) {
    const UiRect area{100.f, 50.f, 1000.f, 500.f};  // centre (600, 300)
    struct Case {
        Vec3 point;
        Vec2 expected;
        bool held;
    };
    const Case cases[] = {
        {{640.f, 320.f, 80.f}, {640.f, 320.f}, false},   // in view: on the target
        {{2600.f, 300.f, 80.f}, {1100.f, 300.f}, true},  // far right: the right edge, same height
        {{600.f, -700.f, 80.f}, {600.f, 50.f}, true},    // below the view
        {{1600.f, 800.f, 80.f}, {1100.f, 550.f}, true},  // up and right along the diagonal
        {{700.f, 300.f, -20.f}, {100.f, 300.f}, true},   // behind, mirrored right: left edge
        {{600.f, 300.f, -20.f}, {600.f, 50.f}, true},    // straight behind: the bottom edge
    };
    for (const Case& c : cases) {
        bool held = false;
        const Vec2 at = PinLokasi::HoldOnScreen(c.point, area, held);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.point.x << ", " << c.point.y << ", " << c.point.z;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.point.x << ", " << c.point.y << ", " << c.point.z;
        EXPECT_EQ(held, c.held);
    }
}

TEST(PinLokasi, a_pin_that_would_stand_under_the_top_left_column_moves_down_below_it) {
    const UiRect column{0.f, 700.f, 560.f, 380.f};  // the corner of a 1080-high screen
    struct Case {
        Vec2 spot;
        Vec2 expected;
        bool moved;
    };
    const Case cases[] = {
        {{300.f, 900.f}, {300.f, 700.f}, true},   // under the money card
        {{560.f, 1000.f}, {560.f, 700.f}, true},  // on the column's right edge
        {{600.f, 900.f}, {600.f, 900.f}, false},  // right of the column
        {{300.f, 650.f}, {300.f, 650.f}, false},  // below it
        {{300.f, 700.f}, {300.f, 700.f}, false},  // on its lower edge already
    };
    for (const Case& c : cases) {
        bool moved = false;
        const Vec2 at = PinLokasi::KeepOutOf(c.spot, column, moved);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.spot.x << ", " << c.spot.y;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.spot.x << ", " << c.spot.y;
        EXPECT_EQ(moved, c.moved) << c.spot.x << ", " << c.spot.y;
    }
}

}  // namespace
}  // namespace narik
