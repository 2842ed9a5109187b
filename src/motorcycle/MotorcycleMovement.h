#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/math/Vec.h"

namespace narik {

class AnimasiKakiMundur;
class AudioSource;
class GameObject;
class LampuMotorMalam;
class Rigidbody;
class Transform;
class WheelCollider;

// Turns the rider's throttle, brake and steering into rear-wheel torques and a front steer angle,
// narrows the steering as speed grows, leans the body into turns (the lean is imposed every
// physics step: a two-wheeler would otherwise fall over), presses the body down at speed, poses
// the visible wheels and the handlebar, puts the left foot down at a standstill and pitches the
// engine sound with the speed. Idle unless the player rides it (SetActiveMotor).
class MotorcycleMovement : public Component {
  public:
    enum class BelokAxis { y = 0, z = 1 };

    bool motorIsActive = false;
    bool motorCanUsed = true;
    AudioSource* audioEngine = nullptr;
    float minPitch = 0.8f;
    float maxPitch = 1.4f;
    float maxSpeed = 20.f;  // where the pitch tops out; not a speed limit
    WheelCollider* frontWheel = nullptr;
    WheelCollider* backWheel = nullptr;
    Transform* frontWheelTransform = nullptr;
    Transform* backWheelTransform = nullptr;
    AnimasiKakiMundur* animasiKakiMundur = nullptr;
    // The lamps; their rear light doubles as the brake light, on while braking.
    LampuMotorMalam* lampuMotorMalam = nullptr;
    Transform* handle = nullptr;
    Vec3 COG{};  // only its height is used
    Rigidbody* rb = nullptr;
    float horizontalInput = 0.f;
    float verticalInput = 0.f;
    bool tombolHorPressed = false;
    bool tombolVerPressed = false;
    bool d_SudahTurun = false;
    float durasiStopMotor = 1.f;
    float motorForce = 0.f;
    float brakeForce = 0.f;
    float brakeDrag = 1.5f;
    float downPressureForce = 10.f;
    BelokAxis axisYangBelok = BelokAxis::y;
    float d_CurrentSteeringAngle = 0.f;
    float d_MaxSteeringAngle = 0.f;
    float speedSteerControlTime = 0.f;
    float turnSmoothing = 0.f;
    float maxLayingAngle = 45.f;
    float d_TargetLayingAngle = 0.f;
    float d_LayingAmmount = 0.f;
    float leanSmoothing = 0.f;
    float lerpTimeKaki = 1.f;
    Transform* posisiKakiBerhenti = nullptr;
    Transform* posisiKakiJalan = nullptr;
    Transform* ikKakiKiri = nullptr;
    float lerpKakiKiri = 0.f;
    bool isMovingLerpKaki = false;
    float velocityForward = 0.f;
    Vec3 currentRot{};
    float timer = 0.f;
    // Air resistance, N per (m/s)²: what gives the motorcycle a top speed, since the drive torque
    // stays the same at any speed and the body drag is cleared while throttling.
    float airResistance = 0.f;

    void SetActiveMotor(bool con);
    // Getting on: stops a dismount braking still running. Getting off: brakes for durasiStopMotor.
    void NaikMotor();
    void TurunMotor();

    void GetInput();
    void HandleEngine();
    void HandleSteering();
    void SpeedSteeringReductor();
    void UpdateWheels();
    void UpdateHandle();
    void DownPresureOnSpeed();
    void ApplyBraking();

    // The steering limit for a speed (m/s).
    static float SteeringBandLimit(float speed);
    // A steering angle this close to straight rolls the body back upright whatever the lean asked.
    static bool SteersStraight(float steerDegrees);
    // Eases angle a toward b by t (clamped to 0..1), the short way round the circle.
    static float EaseAngle(float a, float b, float t);
    float Speed() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    void ApplyAcceleration(float input);
    void ApplyDeceleration();
    void ReleaseBraking();
    void LayOnTurn();
    void ApplyAirResistance();
    void UpdateSingleWheel(WheelCollider* wheel, Transform* model);
    void AdjustEngineSound();
    void MoveFootToward(Transform* place);
    void ImposeRoll();
    void SetBrakeLight(bool on);
    void RestOnSideStand();
    Routine TurunDariMotor();
};

}  // namespace narik
