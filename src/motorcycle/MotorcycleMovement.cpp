/*
 * Drives the motorcycle in two beats. Update reads the input and the forward speed and turns them
 * into drive, braking or coasting on the rear wheel; FixedUpdate steers, poses the visible parts
 * and imposes the lean. They share velocityForward, which Update measures and the lean and foot
 * code reads. currentRot has to be read in the same physics step before ImposeRoll uses it. While
 * motorIsActive is false, Update does nothing and FixedUpdate only settles the body on its stand,
 * so the braking after a dismount runs in a routine of its own.
 */
#include "motorcycle/MotorcycleMovement.h"

#include <cmath>

#include "motorcycle/AnimasiKakiMundur.h"
#include "motorcycle/LampuMotorMalam.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace narik {

namespace {
constexpr float kStandingSpeed = 1.f;
constexpr float kStandingLean = 5.f;  // a parked motorcycle rests on its side stand, to its left
constexpr float kStandingLeanEasing = 0.05f;
constexpr float kStraightSteer = 0.5f;
constexpr float kFastSpeed = 10.f;  // below it the drive gets five times the torque
constexpr float kLowGearMultiplier = 5.f;
constexpr float kReverseCutOut = -2.f;  // backing up faster than this cuts the reverse drive
constexpr float kReverseShare = 5.f;    // reverse drive gets one fifth of the throttle
// Slower than this either way the motorcycle stands: the pedal drives it instead of braking the
// suspension's last micro-movements.
constexpr float kRollingSpeed = 0.01f;
constexpr float kCoastingBrakeShare = 6.f;
constexpr float kDownPressureSpeed = 5.f;
}  // namespace

// A limit holds from its band's lower edge: 4.9 m/s allows 50 degrees, exactly 5 allows 30.
// SpeedSteeringReductor eases over these jumps.
float MotorcycleMovement::SteeringBandLimit(float speed) {
    if (speed < 5.f) return 50.f;
    if (speed < 10.f) return 30.f;
    if (speed < 15.f) return 15.f;
    if (speed < 20.f) return 10.f;
    return 5.f;
}

float MotorcycleMovement::EaseAngle(float a, float b, float t) {
    float d = b - a;
    // Wraps the difference into 0..360, then picks the shorter side: from 350 to 10 it is -340,
    // wrapped to 20, so t 0.5 gives 360. The result itself is not wrapped.
    d = math::Clamp(d - 360.f * std::floor(d / 360.f), 0.f, 360.f);
    if (d > 180.f) d -= 360.f;
    return a + d * math::Clamp01(t);
}

float MotorcycleMovement::Speed() const { return rb ? rb->velocity().Length() : 0.f; }

void MotorcycleMovement::SetActiveMotor(bool con) {
    motorIsActive = con;
    if (!audioEngine) return;
    if (con && !audioEngine->isPlaying()) audioEngine->Play();
    if (!con && audioEngine->isPlaying()) audioEngine->Stop();
}

void MotorcycleMovement::NaikMotor() {
    // The battery wear of each mount belongs to the motorcycle's condition, kept elsewhere.
    StopRoutine("TurunDariMotor");
    d_SudahTurun = false;
}

void MotorcycleMovement::TurunMotor() {
    StopRoutine("TurunDariMotor");
    StartRoutine("TurunDariMotor", TurunDariMotor());
}

Routine MotorcycleMovement::TurunDariMotor() {
    d_SudahTurun = true;
    timer = 0.f;
    // The braking is repeated here because Update no longer reaches HandleEngine once the motor is
    // inactive. When the time is up only the light is switched off; brake torque and drag stay as
    // braking left them.
    while (d_SudahTurun) {
        ApplyBraking();
        timer += time().deltaTime;
        if (timer > durasiStopMotor) d_SudahTurun = false;
        co_await NextFrame();
    }
    SetBrakeLight(false);
}

void MotorcycleMovement::Start() {
    if (!rb) rb = GetComponent<Rigidbody>();
}

void MotorcycleMovement::Update() {
    if (!motorIsActive || !rb) return;
    GetInput();
    // Measured before HandleEngine, which chooses between driving and braking by its sign.
    velocityForward = transform().InverseTransformDirection(rb->velocity()).z;
    HandleEngine();
    AdjustEngineSound();
}

void MotorcycleMovement::FixedUpdate() {
    if (!rb) return;
    if (!motorIsActive) return RestOnSideStand();
    currentRot = rb->rotation().EulerAngles();
    HandleSteering();
    UpdateWheels();
    UpdateHandle();
    LayOnTurn();
    DownPresureOnSpeed();
    ApplyAirResistance();
}

void MotorcycleMovement::GetInput() {
    const Input* input = engine().service<Input>();
    // While a pressed flag is set, the axis leaves that input alone, so a value put there by other
    // code holds. With no input service the unheld inputs fall to 0.
    if (!tombolHorPressed) horizontalInput = input ? input->GetAxis("Horizontal") : 0.f;
    if (!tombolVerPressed) verticalInput = input ? input->GetAxis("Vertical") : 0.f;
}

void MotorcycleMovement::HandleEngine() {
    if (verticalInput > 0.f) {
        if (velocityForward < -kRollingSpeed)
            ApplyBraking();
        else
            ApplyAcceleration(verticalInput);
    } else if (verticalInput < 0.f) {
        if (velocityForward > kRollingSpeed)
            ApplyBraking();
        else
            ApplyAcceleration(verticalInput / kReverseShare);
    } else {
        ApplyDeceleration();
    }
}

void MotorcycleMovement::ApplyAcceleration(float input) {
    if (!backWheel) return;
    if (input < 0.f && velocityForward < kReverseCutOut) {
        backWheel->motorTorque = 0.f;
        return;
    }
    // At low speed the multiplier cancels the reverse share: full reverse arrives as -0.2, times 5
    // gives -1 times motorForce, while full throttle gives 5 times motorForce.
    const float multiplier = Speed() < kFastSpeed ? kLowGearMultiplier : 1.f;
    backWheel->motorTorque = multiplier * motorForce * input;
    rb->SetDrag(0.f);
    // Coasting and braking both leave brake torque on the wheel, which would hold against the
    // drive.
    ReleaseBraking();
}

void MotorcycleMovement::ApplyDeceleration() {
    SetBrakeLight(false);
    if (!backWheel) return;
    backWheel->motorTorque = 0.f;
    backWheel->brakeTorque = brakeForce / kCoastingBrakeShare;
}

void MotorcycleMovement::ApplyBraking() {
    SetBrakeLight(true);
    if (rb) rb->SetDrag(brakeDrag);
    if (!backWheel) return;
    backWheel->motorTorque = 0.f;
    backWheel->brakeTorque = brakeForce;
}

void MotorcycleMovement::ReleaseBraking() {
    SetBrakeLight(false);
    if (backWheel) backWheel->brakeTorque = 0.f;
}

void MotorcycleMovement::AdjustEngineSound() {
    // A maxSpeed of 0 would divide by zero. With the defaults, 10 m/s is half of 20, so the pitch
    // becomes 0.8 + 0.5 * 0.6 = 1.1.
    if (!audioEngine || maxSpeed <= 0.f) return;
    audioEngine->pitch = minPitch + math::Clamp01(Speed() / maxSpeed) * (maxPitch - minPitch);
}

void MotorcycleMovement::SpeedSteeringReductor() {
    d_MaxSteeringAngle = EaseAngle(d_MaxSteeringAngle, SteeringBandLimit(Speed()), speedSteerControlTime);
}

void MotorcycleMovement::HandleSteering() {
    SpeedSteeringReductor();
    // Each physics step closes the fraction turnSmoothing of the remaining gap: with 0.1, a limit
    // of 30 and full input, 0 goes to 3, then to 5.7.
    d_CurrentSteeringAngle +=
        (d_MaxSteeringAngle * horizontalInput - d_CurrentSteeringAngle) * math::Clamp01(turnSmoothing);
    if (frontWheel) frontWheel->steerAngle = d_CurrentSteeringAngle;
    // Positive roll leans left, as on the side stand, so the input is negated to lean into the
    // turn.
    d_TargetLayingAngle = maxLayingAngle * -horizontalInput;
}

void MotorcycleMovement::UpdateWheels() {
    UpdateSingleWheel(frontWheel, frontWheelTransform);
    UpdateSingleWheel(backWheel, backWheelTransform);
}

void MotorcycleMovement::UpdateSingleWheel(WheelCollider* wheel, Transform* model) {
    if (!wheel || !model) return;
    Vec3 position;
    Quat rotation;
    wheel->GetWorldPose(position, rotation);
    model->SetRotation(rotation);
    model->SetPosition(position);
}

void MotorcycleMovement::UpdateHandle() {
    if (!handle) return;
    Vec3 e = handle->localEulerAngles();
    if (axisYangBelok == BelokAxis::y)
        handle->SetLocalEulerAngles({e.x, d_CurrentSteeringAngle, e.z});
    else
        handle->SetLocalEulerAngles({e.x, e.y, d_CurrentSteeringAngle});
}

void MotorcycleMovement::MoveFootToward(Transform* place) {
    // The lerp starts from the foot's present position, not from where the move began, so the foot
    // sits on the place once the fraction reaches 1. lerpTimeKaki must not be 0.
    lerpKakiKiri += time().fixedDeltaTime / lerpTimeKaki;
    if (!ikKakiKiri || !place) return;
    ikKakiKiri->SetPosition(
        Vec3::Lerp(ikKakiKiri->position(), place->position(), math::Clamp01(lerpKakiKiri)));
}

bool MotorcycleMovement::SteersStraight(float steerDegrees) {
    return steerDegrees > -kStraightSteer && steerDegrees < kStraightSteer;
}

void MotorcycleMovement::LayOnTurn() {
    if (Speed() < kStandingSpeed) {
        d_LayingAmmount = EaseAngle(d_LayingAmmount, kStandingLean, kStandingLeanEasing);
        ImposeRoll();
        // The flag remembers standing or rolling, so that only a change between them restarts the
        // fraction; a reset in every step would keep the foot from arriving.
        if (isMovingLerpKaki) {
            isMovingLerpKaki = false;
            lerpKakiKiri = 0.f;
        }
        MoveFootToward(posisiKakiBerhenti);
        return;
    }
    if (!isMovingLerpKaki) {
        isMovingLerpKaki = true;
        lerpKakiKiri = 0.f;
    }
    if (velocityForward > 0.f) {
        MoveFootToward(posisiKakiJalan);
    } else if (velocityForward < 0.f) {
        MoveFootToward(posisiKakiBerhenti);
        if (animasiKakiMundur && !animasiKakiMundur->moveSpherical) animasiKakiMundur->moveForward = true;
    }
    if (SteersStraight(d_CurrentSteeringAngle)) {
        d_LayingAmmount = EaseAngle(d_LayingAmmount, 0.f, leanSmoothing);
    } else {
        d_LayingAmmount = EaseAngle(d_LayingAmmount, d_TargetLayingAngle, leanSmoothing);
        Vec3 com = rb->centerOfMass();
        rb->SetCenterOfMass({com.x, COG.y, com.z});
    }
    ImposeRoll();
}

// The roll is the game's, not the physics': pitch and heading stay as the step left them, and the
// roll rate the tyres and springs built up is taken away with it, so it cannot carry into the next
// step and tip the body.
void MotorcycleMovement::ImposeRoll() {
    rb->SetRotation(Quat::Euler(currentRot.x, currentRot.y, d_LayingAmmount));
    Vec3 forward = transform().forward();
    Vec3 w = rb->angularVelocity();
    // Takes out the part of the spin that lies along forward: (1, 2, 3) with forward (0, 0, 1)
    // becomes (1, 2, 0).
    rb->SetAngularVelocity(w - forward * Vec3::Dot(w, forward));
}

// Two wheels do not stand by themselves: parked, the scooter leans on its side stand. A push that
// sets it rolling is left to the physics until it comes to rest again.
void MotorcycleMovement::RestOnSideStand() {
    if (Speed() >= kStandingSpeed) return;
    // FixedUpdate turns off to here before its own reading, and a stale currentRot would swing the
    // body back to an old heading.
    currentRot = rb->rotation().EulerAngles();
    d_LayingAmmount = EaseAngle(d_LayingAmmount, kStandingLean, kStandingLeanEasing);
    ImposeRoll();
}

void MotorcycleMovement::DownPresureOnSpeed() {
    const float speed = Speed();
    if (speed > kDownPressureSpeed) rb->AddForce(Vec3::Down() * (speed * downPressureForce));
}

void MotorcycleMovement::ApplyAirResistance() {
    Vec3 v = rb->velocity();
    const float speed = v.Length();
    // The force grows with the square of the speed: with airResistance 0.5, 10 m/s gives 50
    // against the motion and 20 m/s gives 200.
    if (speed > 0.f && airResistance > 0.f) rb->AddForce(v * (-airResistance * speed));
}

void MotorcycleMovement::SetBrakeLight(bool on) {
    if (lampuMotorMalam) lampuMotorMalam->SetLampuBelakang(on);
}

}  // namespace narik
