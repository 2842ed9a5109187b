/*
 * Turns a bot's intentions into injected mouse and axis input. A tap spans two calls: TapRect
 * presses and remembers the point, and a later LiftTap releases there and restarts the pause.
 * LiftTap therefore has to run every frame, since until it does each further tap is refused. Axis
 * values are set separately and stay marked as held until ReleaseAxes.
 */
#include "bot/BotHands.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace narik {

namespace {

constexpr float kTapGap = 0.6f;  // game seconds between taps: the phone slides meanwhile
constexpr float kWalkDeadband = 0.3f;
constexpr float kMinTapSize = 8.f;  // pixels

}  // namespace

bool BotHands::LiftTap(float dt) {
    sinceTap_ += dt;
    if (!pointerDown_) return false;
    if (Input* input = engine_.service<Input>()) input->InjectMouseButton(0, false, pointerAt_);
    // Cleared even without an Input service, so a lost release cannot block later taps.
    pointerDown_ = false;
    sinceTap_ = 0.f;
    return true;
}

bool BotHands::OnScreen(const Button& button) const {
    if (!button.gameObject().activeInHierarchy() || !button.interactable) return false;
    const RectTransform* rt = button.GetComponent<RectTransform>();
    const Input* input = engine_.service<Input>();
    if (!rt || !input) return false;
    // A screen scaled to nothing (a closed app) shows nothing to tap.
    const UiRect r = rt->screenRect();
    if (r.width < kMinTapSize || r.height < kMinTapSize) return false;
    // Only the centre has to be on screen, because that is where the tap lands; a button half off
    // the edge still counts.
    const Vec2 c = r.center();
    return c.x >= 0.f && c.y >= 0.f && c.x <= static_cast<float>(input->screenWidth()) &&
           c.y <= static_cast<float>(input->screenHeight());
}

bool BotHands::Tap(Button* button) {
    if (!button || !OnScreen(*button)) return false;
    // OnScreen has already established that the RectTransform exists.
    return TapRect(*button->GetComponent<RectTransform>());
}

bool BotHands::TapAt(const Transform& widget) {
    const RectTransform* rt = widget.gameObject().GetComponent<RectTransform>();
    return rt && widget.gameObject().activeInHierarchy() && TapRect(*rt);
}

bool BotHands::TapRect(const RectTransform& rt) {
    Input* input = engine_.service<Input>();
    if (!input || pointerDown_ || sinceTap_ < kTapGap) return false;
    // Kept so the release lands on the pressed point even if the widget slides in between.
    pointerAt_ = rt.screenRect().center();
    input->InjectMouseButton(0, true, pointerAt_);
    pointerDown_ = true;
    return true;
}

void BotHands::SetAxes(float horizontal, float vertical) {
    Input* input = engine_.service<Input>();
    if (!input) return;
    input->InjectAxis("Horizontal", horizontal);
    input->InjectAxis("Vertical", vertical);
    axesHeld_ = true;
}

void BotHands::ReleaseAxes() {
    Input* input = engine_.service<Input>();
    // Repeated calls do nothing until SetAxes runs again.
    if (!input || !axesHeld_) return;
    input->InjectAxis("Horizontal", std::nullopt);
    input->InjectAxis("Vertical", std::nullopt);
    axesHeld_ = false;
}

void BotHands::WalkToward(Vec3 from, Vec3 target) {
    const Vec3 to{target.x - from.x, 0.f, target.z - from.z};
    Camera* camera = Camera::main(engine_);
    const float cameraYaw = camera ? camera->transform().eulerAngles().y : 0.f;
    // Turning by minus the camera's yaw makes x sideways and z forward in its view.
    const Vec3 local = Quat::Euler(0.f, -cameraYaw, 0.f) * to.Normalized();
    // With yaw 0, offsets 3 and 4 normalise to 0.6 and 0.8, so both axes go full; 1 and 10 give
    // about 0.1 and 0.995, so only Vertical is pushed.
    auto axis = [](float v) { return std::fabs(v) < kWalkDeadband ? 0.f : (v > 0.f ? 1.f : -1.f); };
    SetAxes(axis(local.x), axis(local.z));
}

}  // namespace narik
