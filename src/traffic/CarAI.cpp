/*
 * Drives a car along the nodes below its path with wheel colliders, braking, reversing or swerving
 * for what its sensor rays hit. Every fixed step has a set order: Sensor decides the flags and, on
 * a hit, the steering target; the waypoint and steering steps follow; MoveCar and Braking turn the
 * flags into torque, drag and lamps; LerpToSteerAngle moves the front wheels. RemDulu is the
 * exception that spans steps, holding the brake through courotineRem.
 */
#include "traffic/CarAI.h"

#include <algorithm>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "traffic/PathVehicles.h"

namespace narik {

namespace {

// The sensor rays see what every ray sees, and the stop lines of red lights besides.
constexpr std::uint32_t kSensorLayers = layers::kSeenByRays | layers::Bit(layers::kGarisBerhenti);
// Multiplied by radius in metres and turns per minute: a 0.5 m wheel at 100 rpm runs at 0.5 * 100
// * 0.377, about 18.85 km/h.
constexpr float kWheelRpmToKmh = 6.2831855f * 60.f / 1000.f;

bool IsRoadUser(const GameObject& o) {
    return o.CompareTag("NPC") || o.CompareTag("Player") || o.CompareTag("Motor") ||
           o.CompareTag(CarAI::kStopLineTag);
}

}  // namespace

void CarAI::OnEnable() {
    isBraking = false;
    // A car switched off in the middle of its brake-first second lost the routine with it; left set,
    // these would keep it braking for good once something had been ahead, and never brake first again.
    courotineRem = false;
    doneNgerem = false;
    stillSeconds_ = 0.f;
    stillAwayFromRed_ = 0.f;
}

void CarAI::Start() {
    if (rb) rb->SetCenterOfMass(centerOfMass);
    InitializePath();
}

void CarAI::InitializePath() {
    nodes.clear();
    if (path) nodes = PathVehicles::ActiveBelow(path->transform());
    // The cast keeps the subtraction signed: with no nodes the limit is -1, so index 0 is simply
    // set to 0 again instead of being compared with a huge unsigned number.
    if (currentNode > static_cast<int>(nodes.size()) - 1) currentNode = 0;
}

void CarAI::FixedUpdate() {
    if (!rb || nodes.empty()) return;
    // True for whatever was hit, road users included, so ApplySteer leaves the target chosen by
    // the hit rules alone.
    avoiding = Sensor();
    CheckWaypointDistance();
    ApplySteer();
    MoveCar();
    UpdateWheels();
    Braking();
    LerpToSteerAngle();
    CountStanding();
}

void CarAI::CountStanding() {
    constexpr float kStandingSpeed = 0.5f;
    if (BodySpeed() >= kStandingSpeed) {
        stillSeconds_ = 0.f;
        stillAwayFromRed_ = 0.f;
        return;
    }
    const float dt = time().fixedDeltaTime;
    stillSeconds_ += dt;
    // Seeing a stop line restarts this count while stillSeconds_ runs on: three seconds at a red
    // light give 3 there and 0 here.
    stillAwayFromRed_ = sawStopLine_ ? 0.f : stillAwayFromRed_ + dt;
}

float CarAI::BodySpeed() const { return rb->velocity().Length(); }

bool CarAI::Sensor() {
    // The brake is let go each step and must be called for again by a hit, unless RemDulu is
    // holding it.
    if (!courotineRem) isBraking = false;
    sawStopLine_ = false;
    PhysicsWorld* physics = engine().service<PhysicsWorld>();
    if (sensorCount < 1 || !physics) {
        reverseMode = false;
        return false;
    }
    const Vec3 start =
        (sensorPos ? sensorPos->transform().position() : transform().position()) + sensorOffset;
    const Vec3 forward = transform().forward();
    const Vec3 up = transform().up();
    // Spreads the rays evenly over both sides: five rays at 30 degrees are 60 / 4 = 15 apart, at
    // 30, 15, 0, -15 and -30.
    const float spacing = 2.f * frontSensorAngle / static_cast<float>(sensorCount - 1);
    sensorDirections_.clear();
    for (int k = 0; k < sensorCount; ++k)
        sensorDirections_.push_back(Quat::AngleAxis(frontSensorAngle - static_cast<float>(k) * spacing, up) *
                                    forward);
    RaycastHit hit;
    // Right to left, the first ray that hits decides. Zones are not in the way: a parked scooter's
    // reach box or a place's trigger stops no car.
    const int first = physics->RaycastFirst(start, sensorDirections_, hit, sensorLength, kSensorLayers,
                                            QueryTriggerInteraction::Ignore);
    if (first < 0 || !hit.collider) {
        // A hit does not clear reverseMode, so a car that began backing up keeps its backward
        // torque until the rays find nothing.
        reverseMode = false;
        return false;
    }
    ApplyHitRules(hit.collider->gameObject(), sensorDirections_[static_cast<std::size_t>(first)], forward);
    return true;
}

void CarAI::ApplyHitRules(const GameObject& seen, Vec3 d, Vec3 f) {
    if (IsRoadUser(seen)) {
        sawStopLine_ = seen.CompareTag(kStopLineTag);
        isBraking = true;
        targetSteerAngle = 0.f;
        return;
    }
    if (seen.CompareTag("Mobil")) {
        // Still rolling, it brakes behind the other car; at a speed of 1 or less it backs away
        // instead.
        if (BodySpeed() > 1.f) {
            isBraking = true;
            targetSteerAngle = 0.f;
        } else {
            reverseMode = true;
            GoBackward();
        }
        return;
    }
    avoiding = true;
    // The ray straight ahead favours neither side. A tiny tolerance is used because the rotated
    // direction can differ from forward by rounding.
    if ((d - f).SqrLength() < 9.99999944e-11f) {
        targetSteerAngle = 0.f;
        return;
    }
    // Positive when the ray points right of forward: f = (0, 0, 1) and d = (0.6, 0, 0.8) give 0.6,
    // so the wheels turn left, away from the obstacle.
    const float side = d.x * f.z - d.z * f.x;
    targetSteerAngle = side >= 0.f ? -maxSteerAngle : maxSteerAngle;
}

void CarAI::SetFrontMotorTorque(float value) {
    for (std::size_t i = 0; i < std::min<std::size_t>(2, wheelCollider.size()); ++i)
        if (wheelCollider[i]) wheelCollider[i]->motorTorque = value;
}

void CarAI::GoBackward() {
    SetFrontMotorTorque(-2.f * maxMotorTorque);
    targetSteerAngle = 0.f;
}

void CarAI::CheckWaypointDistance() {
    const float d = Vec3::Distance(transform().position(),
                                   nodes[static_cast<std::size_t>(currentNode)]->transform().position());
    // With checkPointDistance 5, a car faster than 5 brakes once between 10 and 5 from the node;
    // doneNgerem blocks a repeat until the node is reached.
    if (d > checkPointDistance && d < 2.f * checkPointDistance && !doneNgerem && BodySpeed() > 5.f)
        StartRoutine("RemDulu", RemDulu());
    if (d < checkPointDistance) {
        doneNgerem = false;
        currentNode = (currentNode + 1) % static_cast<int>(nodes.size());
    }
}

void CarAI::ApplySteer() {
    if (avoiding) return;
    const Vec3 v = transform().InverseTransformPoint(
        nodes[static_cast<std::size_t>(currentNode)]->transform().position());
    const float length = v.Length();
    // The sideways share of the way to the node scales the angle: a local point (3, 0, 4) gives 3
    // / 5 = 0.6 of maxSteerAngle. Standing exactly on the node would divide by zero, hence the
    // test.
    targetSteerAngle = length > 0.f ? v.x / length * maxSteerAngle : 0.f;
}

void CarAI::MoveCar() {
    // GoBackward has set the front torque; going on would overwrite it with a forward one.
    if (reverseMode) return;
    if (!wheelCollider.empty() && wheelCollider[0])
        d_CurrentSpeed = wheelCollider[0]->radius * wheelCollider[0]->rpm() * kWheelRpmToKmh;
    torque = d_CurrentSpeed < maxSpeed && !isBraking ? maxMotorTorque : 0.f;
    SetFrontMotorTorque(torque);
}

void CarAI::UpdateWheels() {
    const std::size_t count = std::min(wheelMesh.size(), wheelCollider.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!wheelMesh[i] || !wheelCollider[i]) continue;
        Vec3 position;
        Quat rotation;
        wheelCollider[i]->GetWorldPose(position, rotation);
        wheelMesh[i]->transform().SetPositionAndRotation(position, rotation);
    }
}

void CarAI::Braking() {
    rb->SetDrag(isBraking ? brakeDrag : 0.f);
    brakeTorque = isBraking ? maxBrakingTorque : 0.f;
    for (WheelCollider* wheel : wheelCollider)
        if (wheel) wheel->brakeTorque = brakeTorque;
    for (GameObject* lamp : {lampuKanan, lampuKiri})
        if (lamp && lamp->activeSelf() != isBraking) lamp->SetActive(isBraking);
}

void CarAI::LerpToSteerAngle() {
    // Closes a fixed share of the gap each step: speed 5 and a 0.02 s step give 0.1, so a target
    // of 30 is approached as 0, 3, 5.7. The clamp prevents overshooting.
    const float t = std::clamp(turnSteerSpeed * time().fixedDeltaTime, 0.f, 1.f);
    for (std::size_t i = 0; i < std::min<std::size_t>(2, wheelCollider.size()); ++i)
        if (WheelCollider* wheel = wheelCollider[i])
            wheel->steerAngle += (targetSteerAngle - wheel->steerAngle) * t;
}

Routine CarAI::RemDulu() {
    doneNgerem = true;
    courotineRem = true;
    isBraking = true;
    co_await WaitSeconds(1.0);
    // doneNgerem stays set here, so the car can drive on to the node without braking for it again.
    isBraking = false;
    courotineRem = false;
}

}  // namespace narik
