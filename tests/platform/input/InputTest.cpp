/*
 * Feeds raw key, gamepad, touch, mouse and text events into the input system and checks what the
 * game reads frame by frame. Events are injected between frames, and the next engine frame turns
 * them into the state that the getters report. Down, up, scroll and typed text last for one frame,
 * while held keys and axes carry over. The number of frames run between two steps is therefore
 * part of each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Installs the input system on a fresh engine for each test, so no key or finger carries over. The
// engine is declared first because the input is installed on it.
struct InputRig {
    Engine engine;
    Input& input = Input::Install(engine);
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
};

TEST(InputKeys, down_and_up_last_one_frame_and_held_lasts_until_release) {
    InputRig r;
    r.input.InjectKey(Key::LeftShift, true);
    r.Frame();
    EXPECT_TRUE(r.input.GetKeyDown(Key::LeftShift));
    EXPECT_TRUE(r.input.GetKey(Key::LeftShift));
    r.Frame();
    EXPECT_FALSE(r.input.GetKeyDown(Key::LeftShift));
    EXPECT_TRUE(r.input.GetKey(Key::LeftShift));
    r.input.InjectKey(Key::LeftShift, false);
    r.Frame();
    EXPECT_TRUE(r.input.GetKeyUp(Key::LeftShift));
    EXPECT_FALSE(r.input.GetKey(Key::LeftShift));
    r.Frame();
    EXPECT_FALSE(r.input.GetKeyUp(Key::LeftShift));

    // A tap shorter than a frame is still seen going down and up.
    r.input.InjectKey(Key::Space, true);
    // Both events arrive before the frame, so the held state is already false when it is read. The
    // down and up marks must be kept separately from it, or the tap would be lost.
    r.input.InjectKey(Key::Space, false);
    r.Frame();
    EXPECT_TRUE(r.input.GetKeyDown(Key::Space));
    EXPECT_TRUE(r.input.GetKeyUp(Key::Space));
    EXPECT_FALSE(r.input.GetKey(Key::Space));
}

TEST(InputAxes, keys_move_the_smoothed_axis_at_three_units_a_second_and_raw_at_once) {
    InputRig r;
    r.input.InjectKey(Key::RightArrow, true);
    r.Frame();
    EXPECT_EQ(r.input.GetAxisRaw("Horizontal"), 1.f);
    // One frame adds 3 / 60 = 0.05, while the raw axis jumps straight to 1.
    EXPECT_NEAR(r.input.GetAxis("Horizontal"), 3.f * kFrame, 1e-5f);
    r.Frame(9);
    // Ten frames in all, at 0.05 each, make 0.5.
    EXPECT_NEAR(r.input.GetAxis("Horizontal"), 0.5f, 1e-4f);
    r.Frame(30);
    // Thirty more frames would add 1.5, so the axis must stop at exactly 1.
    EXPECT_EQ(r.input.GetAxis("Horizontal"), 1.f);

    // Reversing snaps through zero before moving the other way.
    r.input.InjectKey(Key::RightArrow, false);
    r.input.InjectKey(Key::A, true);
    r.Frame();
    EXPECT_EQ(r.input.GetAxisRaw("Horizontal"), -1.f);
    // Without the snap the axis would only have come down from 1 to 0.95. Starting again from
    // zero, the first frame gives -0.05.
    EXPECT_NEAR(r.input.GetAxis("Horizontal"), -3.f * kFrame, 1e-5f);

    // Letting go falls back to zero at the same rate.
    r.Frame(14);
    r.input.InjectKey(Key::A, false);
    r.Frame(10);
    EXPECT_EQ(r.input.GetAxisRaw("Horizontal"), 0.f);
    // The 15 frames with A held reach -0.75, and 10 frames of release bring back 0.5, leaving
    // -0.25.
    EXPECT_NEAR(r.input.GetAxis("Horizontal"), -0.25f, 1e-4f);
    r.Frame(20);
    // Twenty frames are more than the 5 still needed, so the fall must end at zero and not swing
    // past it.
    EXPECT_EQ(r.input.GetAxis("Horizontal"), 0.f);
}

TEST(InputAxes, opposite_keys_cancel_and_vertical_uses_w_and_s) {
    InputRig r;
    r.input.InjectKey(Key::W, true);
    r.input.InjectKey(Key::DownArrow, true);
    r.Frame();
    EXPECT_EQ(r.input.GetAxisRaw("Vertical"), 0.f);
    r.input.InjectKey(Key::DownArrow, false);
    r.Frame();
    EXPECT_EQ(r.input.GetAxisRaw("Vertical"), 1.f);
    // An unknown axis name reads as zero and is no error.
    EXPECT_EQ(r.input.GetAxisRaw("Unknown"), 0.f);
}

TEST(InputAxes, the_gamepad_drives_the_same_axes_and_keys) {
    InputRig r;
    r.input.InjectGamepadAxis(GamepadAxis::LeftX, 0.1f);  // inside the dead zone
    r.Frame();
    EXPECT_EQ(r.input.GetAxis("Horizontal"), 0.f);
    r.input.InjectGamepadAxis(GamepadAxis::LeftX, -0.6f);
    r.input.InjectGamepadAxis(GamepadAxis::RightTrigger, 0.8f);
    r.Frame();
    // The stick's value arrives within one frame, where the 0.05 step used for keys would allow
    // only a small part of it.
    EXPECT_NEAR(r.input.GetAxis("Horizontal"), -0.6f, 1e-6f);
    // The right trigger acts as forward on the vertical axis.
    EXPECT_NEAR(r.input.GetAxisRaw("Vertical"), 0.8f, 1e-6f);
    r.input.InjectGamepadButton(GamepadButton::DpadLeft, true);
    r.input.InjectGamepadButton(GamepadButton::LeftShoulder, true);
    r.Frame();
    // Pad buttons are read back as keys: the left direction as LeftArrow and the left shoulder as
    // LeftShift.
    EXPECT_TRUE(r.input.GetKey(Key::LeftArrow));
    EXPECT_TRUE(r.input.GetKeyDown(Key::LeftShift));
    // The key stays held while the keyboard still holds it after the pad lets go.
    r.input.InjectKey(Key::LeftShift, true);
    // The pad and the keyboard are separate holders of one key. It counts as released only when
    // neither holds it, so no key-up may be seen here.
    r.input.InjectGamepadButton(GamepadButton::LeftShoulder, false);
    r.Frame();
    EXPECT_TRUE(r.input.GetKey(Key::LeftShift));
    EXPECT_FALSE(r.input.GetKeyUp(Key::LeftShift));
}

TEST(InputAxes, an_injected_axis_holds_until_cleared) {
    InputRig r;
    r.input.InjectAxis("Vertical", 0.4f);
    r.Frame(3);
    EXPECT_EQ(r.input.GetAxis("Vertical"), 0.4f);
    EXPECT_EQ(r.input.GetAxisRaw("Vertical"), 0.4f);
    r.input.InjectAxis("Vertical", std::nullopt);
    // No frame runs after the clearing, so the override has to end at once and not at the next
    // update.
    EXPECT_EQ(r.input.GetAxis("Vertical"), 0.f);
}

TEST(InputTouches, a_finger_begins_stays_moves_and_ends_over_frames) {
    InputRig r;
    r.input.InjectTouch(500, TouchAction::Down, {100, 200});
    r.Frame();
    ASSERT_EQ(r.input.touchCount(), 1);
    EXPECT_EQ(r.input.GetTouch(0).phase, TouchPhase::Began);
    // The id of 500 given with the event is replaced by a small finger number that starts at 0.
    EXPECT_EQ(r.input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(r.input.GetTouch(0).position, (Vec2{100, 200}));
    r.Frame();
    EXPECT_EQ(r.input.GetTouch(0).phase, TouchPhase::Stationary);
    r.input.InjectTouch(500, TouchAction::Move, {110, 230});
    r.Frame();
    EXPECT_EQ(r.input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the move since the previous frame: (110, 230) less (100, 200).
    EXPECT_EQ(r.input.GetTouch(0).deltaPosition, (Vec2{10, 30}));
    r.input.InjectTouch(500, TouchAction::Up, {110, 230});
    r.Frame();
    EXPECT_EQ(r.input.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame so that the game can see it end, and the next
    // frame removes it.
    r.Frame();
    EXPECT_EQ(r.input.touchCount(), 0);
}

TEST(InputTouches, a_tap_within_one_frame_is_seen_beginning_then_ending) {
    InputRig r;
    r.input.InjectTouch(7, TouchAction::Down, {5, 5});
    // The up event has to wait for a second frame, since a touch reports one phase per frame and
    // would otherwise skip Began.
    r.input.InjectTouch(7, TouchAction::Up, {5, 5});
    r.Frame();
    ASSERT_EQ(r.input.touchCount(), 1);
    EXPECT_EQ(r.input.GetTouch(0).phase, TouchPhase::Began);
    r.Frame();
    EXPECT_EQ(r.input.GetTouch(0).phase, TouchPhase::Ended);
    r.Frame();
    EXPECT_EQ(r.input.touchCount(), 0);
}

TEST(InputTouches, finger_ids_are_the_lowest_free_numbers) {
    InputRig r;
    r.input.InjectTouch(900, TouchAction::Down, {0, 0});
    r.input.InjectTouch(901, TouchAction::Down, {50, 0});
    r.Frame();
    EXPECT_EQ(r.input.GetTouch(1).fingerId, 1);
    r.input.InjectTouch(900, TouchAction::Up, {0, 0});
    // Two frames are needed: the first reports finger 0 as ended, and the second drops it and
    // frees its number.
    r.Frame(2);
    r.input.InjectTouch(902, TouchAction::Down, {9, 9});
    r.input.InjectTouch(901, TouchAction::Cancel, {50, 0});
    r.Frame();
    ASSERT_EQ(r.input.touchCount(), 2);
    // The touch from 901 has moved to the front of the list and a cancelled touch is still listed
    // for its last frame. The index is thus not the finger: the new touch sits at index 1 with
    // finger id 0.
    EXPECT_EQ(r.input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(r.input.GetTouch(1).fingerId, 0);
    EXPECT_EQ(r.input.GetTouch(1).phase, TouchPhase::Began);
}

TEST(InputTouches, the_mouse_can_stand_in_for_a_finger) {
    InputRig r;
    r.input.mouseEmulatesTouch = true;
    r.input.InjectMouseButton(0, true, {300, 400});
    r.Frame();
    ASSERT_EQ(r.input.touchCount(), 1);
    EXPECT_EQ(r.input.GetTouch(0).position, (Vec2{300, 400}));
    // The emulated touch comes in addition to the mouse button, which is still reported.
    EXPECT_TRUE(r.input.GetMouseButtonDown(0));
    r.input.InjectPointer({320, 400});
    r.Frame();
    EXPECT_EQ(r.input.GetTouch(0).phase, TouchPhase::Moved);
    r.input.InjectMouseButton(0, false, {320, 400});
    r.Frame();
    EXPECT_EQ(r.input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputFeed, window_positions_turn_into_screen_positions_with_y_up) {
    InputRig r;
    r.input.SetScreenSize(1280, 720);
    r.input.OnMouseMove({100, 20});  // 20 pixels below the window's top edge
    r.input.OnMouseWheel({0, 1});
    r.input.OnText("Rp");
    r.Frame();
    // The window counts y downward from the top, so 20 becomes 720 - 20 = 700. The screen size
    // must be set first, as the flip depends on its height.
    EXPECT_EQ(r.input.mousePosition(), (Vec2{100, 700}));
    EXPECT_EQ(r.input.mouseScrollDelta().y, 1.f);
    EXPECT_EQ(r.input.inputString(), "Rp");
    r.Frame();
    EXPECT_EQ(r.input.mouseScrollDelta().y, 0.f);
    EXPECT_EQ(r.input.inputString(), "");
}

}  // namespace
}  // namespace narik
