/*
 * Checks how a finger dragged over a touch field turns a free-look camera, when the camera
 * recentres by itself, and how pinches and the wheel raise zoom events. CameraScene wires the
 * field, the Cinetouch component and the rig together on one engine. Injected input takes effect
 * in the next frame, so the tests inject, run a frame and then read the field's movement or the
 * rig's axes.
 */
#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "player/Cinetouch.h"
#include "player/TouchField.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A touch area over the right half of the screen and the camera rig it turns.
struct CameraScene {
    Engine engine;
    Input& input = Input::Install(engine);
    KeyValueStore& store = engine.services().Provide(KeyValueStore::OpenInMemory());
    FreeLookCamera* rig = nullptr;
    TouchField* field = nullptr;
    Cinetouch* touch = nullptr;

    // A negative argument means that no setting is saved, which leaves the sensitivity at its
    // default of 0.1. The value is stored before Cinetouch is added, so it is there when the
    // component reads it, and the closing frame lets the components start up before a test looks
    // at them.
    explicit CameraScene(float savedSensitivity = -1.f) {
        if (savedSensitivity >= 0.f) store.SetFloat(keys::kSensiCamSetting, savedSensitivity);
        UiSystem::Install(engine);
        RectTransform* root = Canvas::Create(engine, "Canvas").GetComponent<RectTransform>();
        RectTransform& area = RectTransform::Create(engine, "TouchField", root);
        area.anchorMin = {0.5f, 0.f};
        area.anchorMax = {1.f, 1.f};
        area.sizeDelta = {0, 0};
        // A clear image draws nothing but still takes touches, so the field can be pressed.
        area.gameObject().AddComponent<Image>().color = Color::Clear();
        field = &area.gameObject().AddComponent<TouchField>();
        GameObject& target = engine.CreateObject("Target");
        GameObject& cam = engine.CreateObject("Camera");
        rig = &cam.AddComponent<FreeLookCamera>();
        rig->SetFollow(&target.transform());
        touch = &cam.AddComponent<Cinetouch>();
        touch->cineCam = rig;
        touch->touchField = field;
        Frame();
    }
    void Frame() { engine.Frame(kFrame); }
};

TEST(Cinetouch, sensitivity_comes_from_the_saved_setting) {
    EXPECT_FLOAT_EQ(CameraScene().touch->sensitivity, 0.1f);
    EXPECT_FLOAT_EQ(CameraScene(0.35f).touch->sensitivity, 0.35f);
}

// A drag in screen pixels with the change expected on each rig axis. Dragging 10 pixels up lowers
// the vertical axis by 1/60, about 0.0167, while a single pixel sideways stays under the threshold
// and turns nothing.
struct DragCase {
    Vec2 drag;
    float xTurn, yChange;
};

TEST(Cinetouch, a_drag_turns_the_camera_only_beyond_the_threshold) {
    // At 60 fps and sensitivity 0.1 a 10-pixel drag turns by 10 × 200 × 0.1 / 60 ≈ 3.3°.
    for (DragCase c : {DragCase{{10, 0}, 3.3333f, 0.f}, DragCase{{1, 0}, 0.f, 0.f},
                       DragCase{{0, 10}, 0.f, -1.f / 60.f}, DragCase{{-10, 0}, -3.3333f, 0.f}}) {
        CameraScene s;
        Vec2 start{1500, 500};
        s.input.InjectTouch(7, TouchAction::Down, start);
        s.Frame();
        ASSERT_TRUE(s.field->pressed);
        // Read after the press has been handled, so the differences below come from the move
        // alone.
        const float x = s.rig->xAxis.value, y = s.rig->yAxis.value;
        s.input.InjectTouch(7, TouchAction::Move, start + c.drag);
        s.Frame();
        EXPECT_NEAR(s.rig->xAxis.value - x, c.xTurn, 1e-3f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(s.rig->yAxis.value - y, c.yChange, 1e-4f) << c.drag.x << "," << c.drag.y;
        // The distance covers one frame's movement only. If it kept its old value, the camera
        // would go on turning under a resting finger.
        s.Frame();
        EXPECT_EQ(s.field->touchDist.Length(), 0.f) << "a finger held still drags nothing";
    }
}

TEST(Cinetouch, the_drag_follows_its_own_finger_when_another_lifts) {
    CameraScene s;
    s.input.InjectTouch(1, TouchAction::Down, {200, 300});  // on the left, outside the area
    s.Frame();
    s.input.InjectTouch(2, TouchAction::Down, {1500, 500});
    s.Frame();
    // Lifting the finger outside the area must neither end the drag of finger 2 nor shift its
    // reference point, so the move from 1500 to 1520 still reads as 20.
    s.input.InjectTouch(1, TouchAction::Up, {200, 300});
    s.Frame();
    s.input.InjectTouch(2, TouchAction::Move, {1520, 500});
    s.Frame();
    EXPECT_EQ(s.field->touchDist.x, 20.f);
    EXPECT_EQ(s.field->touchDist.y, 0.f);
}

TEST(Cinetouch, recentring_is_on_only_while_riding_and_not_dragging) {
    CameraScene s;
    s.touch->recenterCameraLook = true;
    s.Frame();
    EXPECT_TRUE(s.rig->recenterToTargetHeading.enabled);
    s.input.InjectTouch(3, TouchAction::Down, {1500, 500});
    s.Frame();
    EXPECT_FALSE(s.rig->recenterToTargetHeading.enabled);
    // The lift is handled in the first of the two frames that follow; the second leaves time for
    // recentring to come back on.
    s.input.InjectTouch(3, TouchAction::Up, {1500, 500});
    s.Frame();
    s.Frame();
    EXPECT_TRUE(s.rig->recenterToTargetHeading.enabled);
    s.touch->recenterCameraLook = false;
    s.Frame();
    EXPECT_FALSE(s.rig->recenterToTargetHeading.enabled);
}

TEST(TouchField, pinches_and_the_wheel_raise_the_shared_zoom_event) {
    CameraScene s;
    std::vector<float> zooms;
    // The event is reached through the engine, not through one field, so a listener needs no
    // pointer to the field.
    TouchField::OnPinchEvent(s.engine).Subscribe([&](float z) { zooms.push_back(z); });
    s.input.InjectScroll({0, 1});
    s.Frame();
    // The fingers land 100 pixels apart and raise nothing yet. Moving one to 930 widens the gap to
    // 130, and the difference of 30 is the second zoom value; the first, 100, came from one wheel
    // step.
    s.input.InjectTouch(1, TouchAction::Down, {800, 500});
    s.input.InjectTouch(2, TouchAction::Down, {900, 500});
    s.Frame();
    s.input.InjectTouch(2, TouchAction::Move, {930, 500});
    s.Frame();
    s.input.InjectScroll({0, 1});  // fingers on the screen: the wheel is ignored
    s.Frame();
    ASSERT_EQ(zooms.size(), 2u);
    EXPECT_EQ(zooms[0], 100.f);
    EXPECT_EQ(zooms[1], 30.f);
}

}  // namespace
}  // namespace narik
