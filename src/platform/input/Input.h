#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/input/VirtualAxis.h"
#include "platform/math/Vec.h"

namespace narik {

class Engine;

// Keys, virtual axes, mouse, touches, typed text and a gamepad, as one frame sees them.
//
// Devices feed events through the On* calls at any time between frames (the window front end does
// it from its event loop, or the service listens to the WindowEvents service); tests use the Inject* calls.
// Both are queued and applied together at the start of the next frame (FrameStage::Input), so "down this
// frame" and touch phases hold for the whole of one frame. Positions read back are screen pixels, origin
// bottom-left, y up.
class Input {
  public:
    // Provides the service and hooks its frame step into FrameStage::Input.
    static Input& Install(Engine& engine);
    // The installed service, or a newly installed one.
    static Input& Ensure(Engine& engine);

    Input();

    // --- Keys ---
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // Down this frame, or repeated by the keyboard while held (for editing text).
    bool GetKeyDownOrRepeat(Key key) const;
    bool anyKey() const;
    bool anyKeyDown() const;

    // --- Virtual axes "Horizontal" (left/right arrows, A/D, left stick) and "Vertical" (up/down
    // arrows, W/S, left stick, right minus left trigger). Unknown names read 0. ---
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    VirtualAxis* FindAxis(std::string_view name);

    // --- Mouse ---
    Vec2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mouseScrollDelta() const { return scrollDelta_; }  // wheel steps this frame, y up = away
    bool mousePresent() const { return mousePresent_; }

    // --- Touches ---
    // The left mouse button also acts as a finger when set (for trying touch controls on a desktop).
    bool mouseEmulatesTouch = false;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // --- Text typed this frame (UTF-8) ---
    const std::string& inputString() const { return text_; }
    // Text entry wanted by a focused field; the window front end may show an on-screen keyboard.
    bool textInputActive() const { return textInputActive_; }
    void SetTextInputActive(bool active) { textInputActive_ = active; }

    // --- Gamepad ---
    bool gamepadConnected() const { return gamepadConnected_; }
    bool GetGamepadButton(GamepadButton button) const;
    float GetGamepadAxis(GamepadAxis axis) const;

    // --- Screen size in window points (1920×1080 until a window or the renderer's Screen tells) ---
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    // --- Device feed: window pixels with the origin top-left, as windows report them. ---
    void OnKeyEvent(Key key, bool down, bool repeat = false);
    void OnMouseMove(Vec2 windowPosition);
    void OnMouseButton(int button, bool down, Vec2 windowPosition);
    void OnMouseWheel(Vec2 steps);
    void OnMouseLeft();
    // `deviceFinger` is whatever the device calls the finger; the game sees small fingerIds.
    void OnTouch(std::int64_t deviceFinger, TouchAction action, Vec2 windowPosition);
    void OnText(std::string_view utf8);
    void OnGamepadConnected(bool connected);
    void OnGamepadButton(GamepadButton button, bool down);
    void OnGamepadAxis(GamepadAxis axis, float value);
    // The window lost focus: every key, button and finger is let go.
    void OnFocusLost();

    // --- Test injection: screen pixels, origin bottom-left, as the game reads them. ---
    void InjectKey(Key key, bool down) { OnKeyEvent(key, down); }
    void InjectPointer(Vec2 screenPosition);
    void InjectMouseButton(int button, bool down, Vec2 screenPosition);
    void InjectScroll(Vec2 steps) { OnMouseWheel(steps); }
    void InjectTouch(std::int64_t finger, TouchAction action, Vec2 screenPosition);
    void InjectText(std::string_view utf8) { OnText(utf8); }
    void InjectGamepadButton(GamepadButton button, bool down) { OnGamepadButton(button, down); }
    void InjectGamepadAxis(GamepadAxis axis, float value) { OnGamepadAxis(axis, value); }
    // Holds the named axis (both smoothed and raw) at `value` until cleared with nullopt.
    void InjectAxis(std::string_view name, std::optional<float> value);

    // Applies the queued events and advances one frame; the engine calls it in FrameStage::Input.
    void BeginFrame(float unscaledDeltaTime);

  private:
    enum class EventType {
        Key,
        MouseMove,
        MouseButton,
        Wheel,
        MouseLeft,
        Touch,
        Text,
        PadButton,
        PadAxis,
        PadConnected,
        FocusLost
    };
    struct Event {
        EventType type = EventType::Key;
        int code = 0;  // key, button or axis
        bool down = false;
        bool repeat = false;
        Vec2 position;  // screen pixels, y up
        float value = 0.f;
        std::int64_t finger = 0;
        TouchAction action = TouchAction::Down;
        std::string text;
    };
    // A key is held while the keyboard or a gamepad button mapped onto it holds it.
    enum KeySource : std::uint8_t { kKeyboard = 1, kGamepad = 2 };
    struct ActiveFinger {
        std::int64_t device;
        std::size_t touch;
    };

    static Event MakeEvent(EventType type);
    Vec2 ToScreen(Vec2 windowPosition) const;
    void Apply(const Event& e);
    void SetKeySource(Key key, std::uint8_t source, bool down);
    void ApplyTouch(std::int64_t device, TouchAction action, Vec2 position);
    void AdvanceTouches();
    int LowestFreeFingerId() const;
    void StepAxes(float dt);
    static Key MappedKey(GamepadButton button);

    std::vector<Event> queue_;
    std::array<std::uint8_t, kKeyCount> keySources_{};
    std::array<bool, kKeyCount> keyDown_{};
    std::array<bool, kKeyCount> keyUp_{};
    std::array<bool, kKeyCount> keyRepeat_{};
    std::array<bool, 3> mouseHeld_{};
    std::array<bool, 3> mouseDown_{};
    std::array<bool, 3> mouseUp_{};
    Vec2 mousePosition_;
    Vec2 scrollDelta_;
    bool mousePresent_ = false;
    std::vector<Touch> touches_;
    std::vector<std::int64_t> touchDevices_;  // device finger of each touch, same order
    std::vector<bool> endPending_;            // landed and lifted within one frame: ends next frame
    std::vector<TouchPhase> endPhase_;
    std::string text_;
    bool textInputActive_ = false;
    bool gamepadConnected_ = false;
    std::array<bool, kGamepadButtonCount> padButtons_{};
    std::array<float, kGamepadAxisCount> padAxes_{};
    std::vector<VirtualAxis> axes_;
    std::vector<std::pair<std::string, float>> axisOverrides_;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
};

}  // namespace narik
