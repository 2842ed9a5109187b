#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/math/Vec.h"

namespace narik {

class GameObject;
class Rigidbody;
class WheelCollider;

// Drives a traffic car round its loop of road points: every physics step a fan of short rays looks
// ahead; a road user or the stop line of a red light ahead makes it brake with straight wheels, a
// standing car makes it back away, anything else makes it swerve. Otherwise it steers its front
// wheels toward the next point, with the motor on below its top speed, and brakes for a second
// before each point it approaches quickly.
class CarAI : public Component {
  public:
    Rigidbody* rb = nullptr;
    GameObject* path = nullptr;
    GameObject* sensorPos = nullptr;
    GameObject* lampuKanan = nullptr;
    GameObject* lampuKiri = nullptr;
    std::vector<GameObject*> wheelMesh;
    std::vector<WheelCollider*> wheelCollider;
    float maxSteerAngle = 45.f;
    float turnSteerSpeed = 2.5f;
    float d_CurrentSpeed = 0.f;  // km/h
    float maxSpeed = 100.f;      // km/h
    float maxMotorTorque = 80.f;
    float maxBrakingTorque = 320.f;
    float checkPointDistance = 5.f;
    bool isBraking = false;
    float brakeDrag = 5.f;
    Vec3 centerOfMass{};
    int sensorCount = 3;
    float sensorLength = 3.f;
    float frontSensorAngle = 30.f;
    Vec3 sensorOffset{};
    int currentNode = 0;

    // Tags whose sight makes the car brake: road users, and the stop line of a red light.
    static constexpr const char* kStopLineTag = "GarisBerhenti";

    void InitializePath();

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

    // What the last steps decided, for tests and the run report.
    bool avoidingNow() const { return avoiding; }
    bool reversing() const { return reverseMode; }
    bool brakeFirstRunning() const { return courotineRem; }
    float steerTarget() const { return targetSteerAngle; }
    const std::vector<GameObject*>& loopNodes() const { return nodes; }
    // How long the car has now stood still, in all and leaving out standing at a red light's stop line.
    float stillSeconds() const { return stillSeconds_; }
    float stillSecondsAwayFromRed() const { return stillAwayFromRed_; }

  private:
    bool Sensor();
    void ApplyHitRules(const GameObject& seen, Vec3 rayDirection, Vec3 forward);
    void GoBackward();
    void CheckWaypointDistance();
    void ApplySteer();
    void MoveCar();
    void UpdateWheels();
    void Braking();
    void LerpToSteerAngle();
    void SetFrontMotorTorque(float value);
    float BodySpeed() const;
    Routine RemDulu();

    bool avoiding = false;
    std::vector<GameObject*> nodes;
    float targetSteerAngle = 0.f;
    bool doneNgerem = false;
    bool courotineRem = false;
    bool reverseMode = false;
    float torque = 0.f;
    float brakeTorque = 0.f;

    void CountStanding();
    bool sawStopLine_ = false;
    std::vector<Vec3> sensorDirections_;  // this step's rays, right to left
    float stillSeconds_ = 0.f;
    float stillAwayFromRed_ = 0.f;
};

}  // namespace narik
