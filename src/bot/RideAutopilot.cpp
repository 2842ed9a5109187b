#include "bot/RideAutopilot.h"

#include <cmath>

#include "motorcycle/NaikMotor.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace narik {

namespace {
constexpr Key kKeys[4] = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow};
enum { kUp, kDown, kLeft, kRight };
constexpr float kSteerDeadband = 1.5f;  // degrees of heading error left alone
constexpr float kFullLockError = 30.f;  // degrees of heading error worth full steering
constexpr float kWalkDeadband = 0.38f;  // share of a direction worth a key
constexpr float kBendAngle = 25.f;      // a turn of the route sharper than this is a bend
constexpr float kBendBrakingDistance = 28.f;

float Yaw(Vec3 d) { return std::atan2(d.x, d.z) * math::kRad2Deg; }
Vec3 Flat(Vec3 v) { return {v.x, 0.f, v.z}; }
}  // namespace

void RideAutopilot::Update() {
    if (!player || !motor || !motorBody) return;
    maxSpeed_ = std::max(maxSpeed_, motorBody->velocity().Length());
    switch (phase_) {
        case Phase::WalkToMotor:
            Walk();
            break;
        case Phase::Mount:
            Tap(naikButton);
            if (naikMotor && naikMotor->d_IsNaikMotor) phase_ = Phase::Ride;
            break;
        case Phase::Ride:
            Ride(false);
            break;
        case Phase::Stop:
            Ride(true);
            break;
        case Phase::Dismount:
            Tap(turunButton);
            if (naikMotor && !naikMotor->d_IsNaikMotor) phase_ = Phase::Done;
            break;
        case Phase::Done:
            ReleaseAll();
            break;
    }
}

void RideAutopilot::Walk() {
    // Walk up beside the seat until the get-on button shows.
    if (naikButton && naikButton->gameObject().activeInHierarchy()) {
        ReleaseAll();
        phase_ = Phase::Mount;
        return;
    }
    Vec3 to = Flat(motor->position() - motor->right() * 0.9f - player->position());
    const float camYaw = camera ? camera->eulerAngles().y : 0.f;
    Vec3 local = Quat::Euler(0, -camYaw, 0) * to.Normalized();
    HoldKey(kUp, local.z > kWalkDeadband);
    HoldKey(kDown, local.z < -kWalkDeadband);
    HoldKey(kRight, local.x > kWalkDeadband);
    HoldKey(kLeft, local.x < -kWalkDeadband);
}

Vec3 RideAutopilot::LookAheadPoint(Vec3 from) {
    // Move on to the next point once it is near or behind.
    while (index_ + 1 < static_cast<int>(route.size())) {
        Vec3 toPoint = Flat(route[static_cast<std::size_t>(index_)] - from);
        if (toPoint.Length() > lookAhead) break;
        ++index_;
    }
    return route[static_cast<std::size_t>(index_)];
}

float RideAutopilot::TargetSpeed() const {
    const Vec3 at = motor->position();
    for (std::size_t i = static_cast<std::size_t>(index_); i + 1 < route.size(); ++i) {
        if (i == 0) continue;
        float distance = Flat(route[i] - at).Length();
        if (distance > kBendBrakingDistance) break;
        float turn = std::fabs(math::DeltaAngle(Yaw(route[i] - route[i - 1]), Yaw(route[i + 1] - route[i])));
        if (turn > kBendAngle) return cornerSpeed;
    }
    return cruiseSpeed;
}

void RideAutopilot::Ride(bool stopping) {
    if (route.empty()) return;
    const Vec3 at = motor->position();
    const float speed = motorBody->velocity().Length();
    Vec3 aim = LookAheadPoint(at);
    const bool last = index_ + 1 == static_cast<int>(route.size());
    if (!stopping && last && Flat(aim - at).Length() < 12.f) phase_ = Phase::Stop, stopping = true;

    float error = math::DeltaAngle(motor->eulerAngles().y, Yaw(Flat(aim - at)));
    if (stopping || std::fabs(error) < kSteerDeadband) error = 0.f;
    // Tap the arrows so the smoothed axis hovers near a share of full lock that grows with the error.
    const Input* input = engine().service<Input>();
    const float axis = input ? input->GetAxis("Horizontal") : 0.f;
    const float wanted = math::Clamp(error / kFullLockError, -1.f, 1.f);
    HoldKey(kRight, wanted > axis + 0.05f);
    HoldKey(kLeft, wanted < axis - 0.05f);

    const float target = stopping ? 0.f : TargetSpeed();
    HoldKey(kUp, !stopping && speed < target - 0.5f);
    // Brake only while still rolling forward: held on at a standstill the brake pedal reverses.
    const float forward = Vec3::Dot(motorBody->velocity(), motor->forward());
    HoldKey(kDown, stopping ? forward > 0.3f : speed > target + 1.5f);
    if (stopping) {
        stillTime_ = speed < 0.3f ? stillTime_ + time().deltaTime : 0.f;
        if (stillTime_ > 0.5f) {
            ReleaseAll();
            phase_ = Phase::Dismount;
        }
    }
}

// A tap on the real button: the pointer goes down over it this frame and up the next.
void RideAutopilot::Tap(Button* button) {
    Input* input = engine().service<Input>();
    if (!input || !button || !button->gameObject().activeInHierarchy()) return;
    RectTransform* rt = button->GetComponent<RectTransform>();
    if (!rt) return;
    const Vec2 at = rt->screenRect().center();
    input->InjectMouseButton(0, !tapping_, at);
    tapping_ = !tapping_;
}

void RideAutopilot::HoldKey(int key, bool down) {
    if (held_[key] == down) return;
    held_[key] = down;
    if (Input* input = engine().service<Input>()) input->InjectKey(kKeys[key], down);
}

void RideAutopilot::ReleaseAll() {
    for (int k = 0; k < 4; ++k) HoldKey(k, false);
}

}  // namespace narik
