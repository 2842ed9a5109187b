/*
 * Queues window events and turns them once per frame into the state that game code polls. The feed
 * methods check and append; BeginFrame then clears the one-frame flags, ages the touches, applies
 * the queue in order and finally moves the virtual axes. Keys, buttons and touches therefore stay
 * steady between two BeginFrame calls. Keyboard and gamepad share one key state through separate
 * source bits, and the left mouse button can also drive a touch. Install connects the service to
 * the window's events and to the engine's input stage.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/app/WindowEvents.h"
#include "platform/engine/Engine.h"
#include "platform/input/SdlInputMapping.h"
#include "platform/render/Screen.h"

namespace narik {

namespace {
// Identifies the mouse as a touch device, so emulated touches take the same path through
// ApplyTouch as fingers do.
constexpr std::int64_t kMouseFinger = std::numeric_limits<std::int64_t>::min();

std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
bool ValidKey(Key key) { return key > Key::None && key < Key::Count; }
bool ValidButton(int button) { return button >= 0 && button < 3; }
}  // namespace

namespace {
// The window raises its SDL events through WindowEvents; the input service listens once per engine.
bool ListenToWindow(Engine& engine) {
    // Without a window service this returns false, and the frame handler tries again later.
    WindowEvents* window = engine.service<WindowEvents>();
    if (!window) return false;
    // The lambda holds the engine by reference, so the engine must outlive the subscription. The
    // input service is looked up for each event, so a replacement receives the events from then
    // on.
    window->sdlEvent.Subscribe([&engine](const SDL_Event& e) {
        if (Input* in = engine.service<Input>()) FeedSdlEvent(*in, e);
    });
    return true;
}
}  // namespace

// Meant to run once per engine: each call adds a stage handler, and a second BeginFrame in the
// same frame would clear the key and button edges the first had just set. Ensure avoids this by
// returning a service that is already there.
Input& Input::Install(Engine& engine) {
    Input& input = engine.services().Provide<Input>(std::make_unique<Input>());
    // Shared, because the handler outlives this call and must remember that the subscription was
    // made; otherwise it would subscribe again each frame.
    auto listening = std::make_shared<bool>(ListenToWindow(engine));
    engine.AddStageHandler(FrameStage::Input, [&engine, listening] {
        if (!*listening) *listening = ListenToWindow(engine);  // the window may open after us
        // Looked up each frame: a test or front end may replace the service.
        Input* in = engine.service<Input>();
        if (!in) return;
        // Positions are in window points; the renderer's screen is in drawable pixels.
        if (const Screen* screen = engine.service<Screen>(); screen && screen->dpiScale > 0.f)
            in->SetScreenSize(static_cast<int>(static_cast<float>(screen->width) / screen->dpiScale + 0.5f),
                              static_cast<int>(static_cast<float>(screen->height) / screen->dpiScale + 0.5f));
        // The new size affects events that arrive from now on; those already queued were flipped
        // with the size known when they came in.
        in->BeginFrame(engine.time().unscaledDeltaTime);
    });
    return input;
}

Input& Input::Ensure(Engine& engine) {
    if (Input* input = engine.service<Input>()) return *input;
    return Install(engine);
}

Input::Input() {
    // StepAxes looks for these two names to add the gamepad, so an axis with another name is moved
    // by its keys alone.
    axes_.emplace_back("Horizontal", std::vector<Key>{Key::RightArrow, Key::D},
                       std::vector<Key>{Key::LeftArrow, Key::A});
    axes_.emplace_back("Vertical", std::vector<Key>{Key::UpArrow, Key::W},
                       std::vector<Key>{Key::DownArrow, Key::S});
}

// --- Queries ---

bool Input::GetKey(Key key) const { return ValidKey(key) && keySources_[Index(key)] != 0; }
bool Input::GetKeyDown(Key key) const { return ValidKey(key) && keyDown_[Index(key)]; }
bool Input::GetKeyUp(Key key) const { return ValidKey(key) && keyUp_[Index(key)]; }
bool Input::GetKeyDownOrRepeat(Key key) const {
    return ValidKey(key) && (keyDown_[Index(key)] || keyRepeat_[Index(key)]);
}
// Gamepad buttons count here through the keys they are mapped to; a button without a mapped key
// does not.
bool Input::anyKey() const {
    return std::any_of(keySources_.begin(), keySources_.end(), [](std::uint8_t s) { return s != 0; }) ||
           std::any_of(mouseHeld_.begin(), mouseHeld_.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() const {
    return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) ||
           std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

// An injected value wins over the axis of the same name and also works for a name that has no
// axis. An unknown name reads 0.
float Input::GetAxis(std::string_view name) const {
    for (auto& [axis, value] : axisOverrides_)
        if (axis == name) return value;
    for (const VirtualAxis& a : axes_)
        if (a.name == name) return a.value();
    return 0.f;
}

float Input::GetAxisRaw(std::string_view name) const {
    for (auto& [axis, value] : axisOverrides_)
        if (axis == name) return value;
    for (const VirtualAxis& a : axes_)
        if (a.name == name) return a.rawValue();
    return 0.f;
}

VirtualAxis* Input::FindAxis(std::string_view name) {
    for (VirtualAxis& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

bool Input::GetMouseButton(int b) const { return ValidButton(b) && mouseHeld_[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) const {
    return ValidButton(b) && mouseDown_[static_cast<std::size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) const { return ValidButton(b) && mouseUp_[static_cast<std::size_t>(b)]; }

bool Input::GetGamepadButton(GamepadButton button) const {
    int i = static_cast<int>(button);
    return i >= 0 && i < kGamepadButtonCount && padButtons_[static_cast<std::size_t>(i)];
}
float Input::GetGamepadAxis(GamepadAxis axis) const {
    int i = static_cast<int>(axis);
    return i >= 0 && i < kGamepadAxisCount ? padAxes_[static_cast<std::size_t>(i)] : 0.f;
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // a minimised window reports nothing useful
    screenWidth_ = width;
    screenHeight_ = height;
}

// --- Feed ---

Input::Event Input::MakeEvent(EventType type) {
    Event e;
    e.type = type;
    return e;
}

// Flips y between an origin at the top and one at the bottom: at a height of 720, y = 100 becomes
// 620. Applying it twice gives the first value back, which the Inject methods depend on.
Vec2 Input::ToScreen(Vec2 w) const { return {w.x, static_cast<float>(screenHeight_) - w.y}; }

void Input::OnKeyEvent(Key key, bool down, bool repeat) {
    // Codes are checked before they are queued, here and in the button and gamepad methods,
    // because Apply indexes its arrays without checking again.
    if (!ValidKey(key)) return;
    Event e = MakeEvent(EventType::Key);
    e.code = static_cast<int>(key);
    e.down = down;
    e.repeat = repeat;
    queue_.push_back(std::move(e));
}
void Input::OnMouseMove(Vec2 windowPosition) {
    Event e = MakeEvent(EventType::MouseMove);
    e.position = ToScreen(windowPosition);
    queue_.push_back(std::move(e));
}
void Input::OnMouseButton(int button, bool down, Vec2 windowPosition) {
    if (!ValidButton(button)) return;
    Event e = MakeEvent(EventType::MouseButton);
    e.code = button;
    e.down = down;
    e.position = ToScreen(windowPosition);
    queue_.push_back(std::move(e));
}
void Input::OnMouseWheel(Vec2 steps) {
    Event e = MakeEvent(EventType::Wheel);
    e.position = steps;
    queue_.push_back(std::move(e));
}
void Input::OnMouseLeft() { queue_.push_back(MakeEvent(EventType::MouseLeft)); }
void Input::OnTouch(std::int64_t deviceFinger, TouchAction action, Vec2 windowPosition) {
    Event e = MakeEvent(EventType::Touch);
    e.finger = deviceFinger;
    e.action = action;
    e.position = ToScreen(windowPosition);
    queue_.push_back(std::move(e));
}
void Input::OnText(std::string_view utf8) {
    Event e = MakeEvent(EventType::Text);
    e.text = std::string(utf8);
    queue_.push_back(std::move(e));
}
void Input::OnGamepadConnected(bool connected) {
    Event e = MakeEvent(EventType::PadConnected);
    e.down = connected;
    queue_.push_back(std::move(e));
}
void Input::OnGamepadButton(GamepadButton button, bool down) {
    int i = static_cast<int>(button);
    if (i < 0 || i >= kGamepadButtonCount) return;
    Event e = MakeEvent(EventType::PadButton);
    e.code = i;
    e.down = down;
    queue_.push_back(std::move(e));
}
void Input::OnGamepadAxis(GamepadAxis axis, float value) {
    int i = static_cast<int>(axis);
    // A NaN or infinite reading is dropped here; finite ones are clamped to -1..1 when the event
    // is applied.
    if (i < 0 || i >= kGamepadAxisCount || !std::isfinite(value)) return;
    Event e = MakeEvent(EventType::PadAxis);
    e.code = i;
    e.value = value;
    queue_.push_back(std::move(e));
}
void Input::OnFocusLost() { queue_.push_back(MakeEvent(EventType::FocusLost)); }

// Converts to window space because OnMouseMove flips the position back. Injected input thus goes
// through the same queue and rules as real input.
void Input::InjectPointer(Vec2 screenPosition) { OnMouseMove(ToScreen(screenPosition)); }
void Input::InjectMouseButton(int button, bool down, Vec2 screenPosition) {
    OnMouseButton(button, down, ToScreen(screenPosition));
}
void Input::InjectTouch(std::int64_t finger, TouchAction action, Vec2 screenPosition) {
    OnTouch(finger, action, ToScreen(screenPosition));
}
// Acts at once instead of through the queue and lasts until it is replaced or cleared with
// nullopt. Erasing first keeps at most one entry per name.
void Input::InjectAxis(std::string_view name, std::optional<float> value) {
    std::erase_if(axisOverrides_, [&](auto& o) { return o.first == name; });
    if (value) axisOverrides_.emplace_back(std::string(name), math::Clamp(*value, -1.f, 1.f));
}

// --- The frame step ---

void Input::BeginFrame(float dt) {
    // These flags, the scroll and the text describe a single frame, so they are cleared before the
    // new events are applied.
    keyDown_.fill(false);
    keyUp_.fill(false);
    keyRepeat_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    scrollDelta_ = {};
    text_.clear();
    // Must come before the events: it removes touches that ended last frame, and running it
    // afterwards would remove a new lift before anyone could see it.
    AdvanceTouches();

    std::vector<Event> events;
    // Swapping leaves the queue empty for the next frame and keeps the loop away from a vector
    // that a newly queued event could grow.
    events.swap(queue_);
    for (const Event& e : events) Apply(e);
    // Comes last so that the axes react to keys and sticks changed in this same frame.
    StepAxes(dt);
}

// Sets or clears one source's bit and raises an edge when the combined state changes. If the
// keyboard and a gamepad both hold Return, letting go of one clears its bit but raises no key-up.
// A press and a lift within one frame set both edges, so a quick tap is not lost.
void Input::SetKeySource(Key key, std::uint8_t source, bool down) {
    std::size_t i = Index(key);
    bool before = keySources_[i] != 0;
    keySources_[i] = down ? (keySources_[i] | source) : (keySources_[i] & ~source);
    bool after = keySources_[i] != 0;
    if (!before && after) keyDown_[i] = true;
    if (before && !after) keyUp_[i] = true;
}

void Input::Apply(const Event& e) {
    switch (e.type) {
        case EventType::Key: {
            Key key = static_cast<Key>(e.code);
            // A repeat counts as such just while the key is held. If the key was released by a
            // focus loss, the next repeat acts as a new press.
            if (e.down && e.repeat && GetKey(key))
                keyRepeat_[Index(key)] = true;
            else
                SetKeySource(key, kKeyboard, e.down);
            break;
        }
        case EventType::MouseMove:
            mousePosition_ = e.position;
            mousePresent_ = true;
            if (mouseEmulatesTouch && mouseHeld_[0]) ApplyTouch(kMouseFinger, TouchAction::Move, e.position);
            break;
        case EventType::MouseButton: {
            auto b = static_cast<std::size_t>(e.code);
            mousePosition_ = e.position;
            mousePresent_ = true;
            // Both edges compare the event with the old held state, so a duplicate press or lift
            // raises nothing.
            if (e.down && !mouseHeld_[b]) mouseDown_[b] = true;
            if (!e.down && mouseHeld_[b]) mouseUp_[b] = true;
            // Also needs the old state, which is why mouseHeld_ is updated after it; a touch
            // begins or ends when button 0 really changes.
            if (b == 0 && mouseEmulatesTouch && e.down != mouseHeld_[b])
                ApplyTouch(kMouseFinger, e.down ? TouchAction::Down : TouchAction::Up, e.position);
            mouseHeld_[b] = e.down;
            break;
        }
        case EventType::Wheel:
            // Adds up, since several wheel events can arrive in one frame.
            scrollDelta_ += e.position;
            break;
        case EventType::MouseLeft:
            mousePresent_ = false;
            break;
        case EventType::Touch:
            ApplyTouch(e.finger, e.action, e.position);
            break;
        case EventType::Text:
            text_ += e.text;
            break;
        case EventType::PadConnected:
            gamepadConnected_ = e.down;
            // No button-up events can be counted on after a disconnect, so the pad's buttons, axes
            // and mapped keys are released here. Keys held on the keyboard keep their own bit and
            // stay down.
            if (!e.down) {
                for (int i = 0; i < kGamepadButtonCount; ++i) {
                    padButtons_[static_cast<std::size_t>(i)] = false;
                    Key mapped = MappedKey(static_cast<GamepadButton>(i));
                    if (mapped != Key::None) SetKeySource(mapped, kGamepad, false);
                }
                padAxes_.fill(0.f);
            }
            break;
        case EventType::PadButton: {
            padButtons_[static_cast<std::size_t>(e.code)] = e.down;
            // A button event proves that a pad is there, even if no connect event came before it.
            gamepadConnected_ = true;
            Key mapped = MappedKey(static_cast<GamepadButton>(e.code));
            if (mapped != Key::None) SetKeySource(mapped, kGamepad, e.down);
            break;
        }
        case EventType::PadAxis:
            padAxes_[static_cast<std::size_t>(e.code)] = math::Clamp(e.value, -1.f, 1.f);
            gamepadConnected_ = true;
            break;
        case EventType::FocusLost:
            // Lifts that happen while another window has the focus may not be reported, so
            // whatever is held is let go now. Keys and mouse buttons still raise their up edges,
            // which lets game code finish what it began on the press.
            for (int k = 1; k < kKeyCount; ++k) {
                SetKeySource(static_cast<Key>(k), kKeyboard, false);
                SetKeySource(static_cast<Key>(k), kGamepad, false);
            }
            for (std::size_t b = 0; b < mouseHeld_.size(); ++b) {
                if (mouseHeld_[b]) mouseUp_[b] = true;
                mouseHeld_[b] = false;
            }
            padButtons_.fill(false);
            padAxes_.fill(0.f);
            // A cancel changes phases but adds or removes no entries, so the index stays valid
            // throughout. The empty position is not used for a cancel.
            for (std::size_t t = 0; t < touches_.size(); ++t)
                ApplyTouch(touchDevices_[t], TouchAction::Cancel, {});
            break;
    }
}

// Gamepad buttons press the keys the game already listens to.
Key Input::MappedKey(GamepadButton button) {
    switch (button) {
        case GamepadButton::South:
            return Key::Return;
        case GamepadButton::East:
            return Key::Escape;
        case GamepadButton::West:
            return Key::E;
        case GamepadButton::North:
            return Key::Tab;
        case GamepadButton::Start:
            return Key::Escape;
        case GamepadButton::LeftShoulder:
            return Key::LeftShift;
        case GamepadButton::RightShoulder:
            return Key::Space;
        case GamepadButton::DpadUp:
            return Key::UpArrow;
        case GamepadButton::DpadDown:
            return Key::DownArrow;
        case GamepadButton::DpadLeft:
            return Key::LeftArrow;
        case GamepadButton::DpadRight:
            return Key::RightArrow;
        // The remaining buttons press no key but can still be read through GetGamepadButton.
        default:
            return Key::None;
    }
}

// Ids are small and reused: with 0 and 2 listed, the next finger gets 1. A touch that has ended
// keeps its id until AdvanceTouches removes it.
int Input::LowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used =
            std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

void Input::AdvanceTouches() {
    // Runs backwards so that erasing does not shift entries still to be visited. The four vectors
    // describe the same touch at the same index, so each removal must hit all of them.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        TouchPhase p = touches_[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            touchDevices_.erase(touchDevices_.begin() + static_cast<std::ptrdiff_t>(i));
            endPending_.erase(endPending_.begin() + static_cast<std::ptrdiff_t>(i));
            endPhase_.erase(endPhase_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].deltaPosition = {};
        // A delayed lift becomes visible here. A tap that lands and lifts within one frame shows
        // as Began in the first frame, Ended in the second and is gone in the third; other touches
        // count as Stationary until an event moves them.
        touches_[i].phase = endPending_[i] ? endPhase_[i] : TouchPhase::Stationary;
        endPending_[i] = false;
    }
}

void Input::ApplyTouch(std::int64_t device, TouchAction action, Vec2 position) {
    // The newest touch of that finger: an ended one may still be listed for this frame.
    auto rit = std::find(touchDevices_.rbegin(), touchDevices_.rend(), device);
    // The base of a reverse iterator lies one past the element found, so one step back gives the
    // forward position.
    auto it = rit == touchDevices_.rend() ? touchDevices_.end() : std::prev(rit.base());
    if (it == touchDevices_.end() ||
        touches_[static_cast<std::size_t>(it - touchDevices_.begin())].phase == TouchPhase::Ended) {
        if (action != TouchAction::Down) return;  // a lift we never saw land
        Touch t;
        t.fingerId = LowestFreeFingerId();
        t.position = position;
        t.phase = TouchPhase::Began;
        // All four lists grow together to keep their indexes in step.
        touches_.push_back(t);
        touchDevices_.push_back(device);
        endPending_.push_back(false);
        endPhase_.push_back(TouchPhase::Ended);
        return;
    }
    auto i = static_cast<std::size_t>(it - touchDevices_.begin());
    Touch& t = touches_[i];
    // A touch seen in an earlier frame is cancelled at once, at its last position. One that began
    // in this frame goes on to the switch, where its end is put off.
    if (action == TouchAction::Cancel && t.phase != TouchPhase::Began) {
        t.phase = TouchPhase::Canceled;
        return;
    }
    if (action != TouchAction::Cancel) {
        // Several moves in one frame add up: from 10 to 14 to 19 gives a delta of 9, which
        // AdvanceTouches resets.
        t.deltaPosition += position - t.position;
        t.position = position;
    }
    switch (action) {
        case TouchAction::Down:
        case TouchAction::Move:
            // A finger that lands and moves in the same frame stays Began, so the landing is not
            // hidden.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            break;
        case TouchAction::Up:
        case TouchAction::Cancel: {
            TouchPhase end = action == TouchAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            // A finger that landed this frame is seen landing first and lifting on the next frame.
            if (t.phase == TouchPhase::Began) {
                endPending_[i] = true;
                endPhase_[i] = end;
            } else {
                t.phase = end;
            }
            break;
        }
    }
}

void Input::StepAxes(float dt) {
    for (VirtualAxis& axis : axes_) {
        float target = 0.f;
        for (Key k : axis.positiveKeys) target += GetKey(k) ? 1.f : 0.f;
        for (Key k : axis.negativeKeys) target -= GetKey(k) ? 1.f : 0.f;
        // Two keys for the same direction add up to 2 and are cut to 1, while opposite keys cancel
        // to 0.
        target = math::Clamp(target, -1.f, 1.f);
        float pad = 0.f;
        if (axis.name == "Horizontal") {
            pad = GetGamepadAxis(GamepadAxis::LeftX);
        } else if (axis.name == "Vertical") {
            float stick = GetGamepadAxis(GamepadAxis::LeftY);
            float triggers =
                GetGamepadAxis(GamepadAxis::RightTrigger) - GetGamepadAxis(GamepadAxis::LeftTrigger);
            // The stronger of the two wins by size, and a tie goes to the stick. Right trigger 0.8
            // and left 0.1 give 0.7, which beats a stick at -0.5.
            pad = std::fabs(triggers) > std::fabs(stick) ? triggers : stick;
        }
        axis.Step(target, pad, dt);
    }
}

}  // namespace narik
