#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/Play.h"

namespace narik::test {

// A headless engine with the widget service and one 1920×1080 canvas, and helpers that press,
// drag and lift the mouse or fingers the way a player does, one frame per step.
struct UiTestScreen {
    static constexpr float kFrame = 1.f / 60.f;
    Engine engine;
    Input& input = Input::Install(engine);
    UiSystem& ui = UiSystem::Install(engine);
    Canvas& canvas = Canvas::Create(engine, "Canvas");
    RectTransform& root = *canvas.GetComponent<RectTransform>();

    UiTestScreen() { engine.Frame(kFrame); }

    void Frame(int n = 1) { RunFrames(engine, n, kFrame); }
    // A rectangle at a centre point (reference units from the canvas centre) with an image.
    RectTransform& Box(const std::string& name, Vec2 center, Vec2 size, RectTransform* parent = nullptr) {
        RectTransform& rt = RectTransform::Create(engine, name, parent ? parent : &root);
        rt.AnchorAt({0.5f, 0.5f}, center, size);
        rt.gameObject().AddComponent<Image>();
        return rt;
    }
    Button& ButtonAt(const std::string& name, Vec2 center, Vec2 size, int* clicks,
                     RectTransform* parent = nullptr) {
        RectTransform& rt = Box(name, center, size, parent);
        Button& b = rt.gameObject().AddComponent<Button>();
        if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Screen pixel (y up) of a point given from the canvas centre, at 1920×1080.
    static Vec2 Screen(Vec2 fromCenter) { return Vec2{960.f, 540.f} + fromCenter; }

    void Click(Vec2 fromCenter) { TapAt(engine, Screen(fromCenter), kFrame); }
    void MouseDown(Vec2 fromCenter) {
        input.InjectMouseButton(0, true, Screen(fromCenter));
        Frame();
    }
    void MouseMove(Vec2 fromCenter) {
        input.InjectPointer(Screen(fromCenter));
        Frame();
    }
    void MouseUp(Vec2 fromCenter) {
        input.InjectMouseButton(0, false, Screen(fromCenter));
        Frame();
    }
};

}  // namespace narik::test
