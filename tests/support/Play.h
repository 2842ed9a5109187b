#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Vec.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

// How the tests play the game: frames of game time as the headless game runs them, and a finger
// on the screen through the injected pointer. Every fixture runs and taps through these.
namespace narik::test {

inline constexpr float kFrame = 1.f / 60.f;

inline void RunFrames(Engine& engine, int count, float frame = kFrame) {
    for (int i = 0; i < count; ++i) engine.Frame(frame);
}

// As many frames as make `seconds` of game time.
inline void RunSeconds(Engine& engine, float seconds, float frame = kFrame) {
    RunFrames(engine, static_cast<int>(seconds / frame + 0.5f), frame);
}

// Frames until `done` holds or `limit` seconds of game time pass; true when it held.
inline bool RunUntil(Engine& engine, const std::function<bool()>& done, float limit, float frame = kFrame) {
    for (float t = 0; t < limit; t += frame) {
        if (done()) return true;
        engine.Frame(frame);
    }
    return done();
}

// Frames until `done` holds, with a real-time limit so a hang fails instead of blocking; `pause`
// between frames gives background work (scene preparation, a local server) the processor.
inline bool RunUntilReal(Engine& engine, const std::function<bool()>& done, double seconds = 10.0,
                         std::chrono::microseconds pause = std::chrono::microseconds(0),
                         float frame = kFrame) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        engine.Frame(frame);
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    return done();
}

// A headless game has no window to size its screen: give it one, for the layout and the pointer.
// Returns the engine's input (null when the platform installed none).
inline Input* UseScreenSize(Engine& engine, int width, int height) {
    Screen* screen = engine.service<Screen>();
    if (!screen) screen = &engine.services().Provide<Screen>(std::make_unique<Screen>());
    screen->width = width;
    screen->height = height;
    Input* input = engine.service<Input>();
    if (input) input->SetScreenSize(width, height);
    return input;
}

// A finger-sized tap at a screen point (pixels, y up): down this frame, up the next.
inline void TapAt(Engine& engine, Vec2 at, float frame = kFrame) {
    Input& input = *engine.service<Input>();
    input.InjectMouseButton(0, true, at);
    engine.Frame(frame);
    input.InjectMouseButton(0, false, at);
    engine.Frame(frame);
}

// A tap on the middle of an object on screen; false (and no frames) when it is not shown.
inline bool Tap(Engine& engine, const GameObject* object, float frame = kFrame) {
    if (!object || !object->activeInHierarchy()) return false;
    const RectTransform* rt = object->GetComponent<RectTransform>();
    if (!rt) return false;
    TapAt(engine, rt->screenRect().center(), frame);
    return true;
}

inline bool Tap(Engine& engine, const Button& button, float frame = kFrame) {
    return Tap(engine, &button.gameObject(), frame);
}

}  // namespace narik::test
