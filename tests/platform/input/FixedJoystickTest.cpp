/*
 * Drives an on-screen stick with injected touches and reads back its direction and the place of
 * its handle. Each step injects a touch and then runs a frame, after which the stick shows the
 * result. Offsets are given from the centre of the ring, whose radius is 150 units.
 */
#include <gtest/gtest.h>

#include "../ui/UiTestScreen.h"
#include "platform/input/FixedJoystick.h"

namespace narik {
namespace {

using test::UiTestScreen;

// Builds the ring and a handle inside it, then attaches the stick. The members depend on their
// order: the screen must exist before the boxes, and the ring before the handle and the stick.
struct Stick {
    UiTestScreen s;
    RectTransform& ring = s.Box("Joystick", {-700, -300}, {300, 300});
    RectTransform& handle = s.Box("Handle", {0, 0}, {120, 120}, &ring);
    FixedJoystick& stick = ring.gameObject().AddComponent<FixedJoystick>();
    Stick() { stick.SetHandle(&handle); }
    // Adds the ring's own centre of (-700, -300), so that tests can give offsets from the ring,
    // then converts to the screen position a touch needs.
    Vec2 At(Vec2 fromRingCentre) { return UiTestScreen::Screen(Vec2{-700, -300} + fromRingCentre); }
};

TEST(InputJoystick, the_handle_follows_the_finger_within_the_ring) {
    Stick j;
    // 75 of the 150 unit radius gives a reading of 0.5, while the handle sits at the full 75
    // units.
    j.s.input.InjectTouch(1, TouchAction::Down, j.At({75, 0}));
    j.s.Frame();
    EXPECT_NEAR(j.stick.Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(j.stick.Vertical(), 0.f, 1e-4f);
    EXPECT_NEAR(j.handle.anchoredPosition().x, 75.f, 1e-3f);

    // Past the ring the direction is kept at full length.
    j.s.input.InjectTouch(1, TouchAction::Move, j.At({0, 600}));
    j.s.Frame();
    EXPECT_NEAR(j.stick.Vertical(), 1.f, 1e-4f);
    EXPECT_NEAR(j.handle.anchoredPosition().y, 150.f, 1e-3f);
    // The diagonal is cut to length 1, so each axis reads -0.7071 instead of -1.
    j.s.input.InjectTouch(1, TouchAction::Move, j.At({-300, -300}));
    j.s.Frame();
    EXPECT_NEAR(j.stick.Direction().Length(), 1.f, 1e-4f);
    EXPECT_NEAR(j.stick.Horizontal(), -0.7071f, 1e-3f);

    j.s.input.InjectTouch(1, TouchAction::Up, j.At({-300, -300}));
    j.s.Frame();
    EXPECT_EQ(j.stick.Direction(), (Vec2{0, 0}));
    EXPECT_EQ(j.handle.anchoredPosition(), (Vec2{0, 0}));
}

TEST(InputJoystick, the_dead_zone_reads_zero_and_a_second_finger_does_not_steal_the_stick) {
    Stick j;
    j.stick.deadZone = 0.2f;
    j.s.input.InjectTouch(1, TouchAction::Down, j.At({15, 0}));  // 0.1 of the radius
    j.s.Frame();
    EXPECT_EQ(j.stick.Horizontal(), 0.f);
    // The dead zone silences the reading but not the grip: 15 of 150 is 0.1, below 0.2, yet the
    // finger still holds the stick.
    EXPECT_TRUE(j.stick.held());
    j.s.input.InjectTouch(2, TouchAction::Down, j.At({-100, 0}));
    j.s.Frame();
    EXPECT_EQ(j.stick.Horizontal(), 0.f);
    // Lifting the second finger must not release the stick that the first one holds.
    j.s.input.InjectTouch(2, TouchAction::Up, j.At({-100, 0}));
    j.s.Frame();
    EXPECT_TRUE(j.stick.held());
}

}  // namespace
}  // namespace narik
