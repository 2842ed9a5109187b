#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Quat.h"
#include "platform/render/Aabb.h"

namespace narik {

class GameObject;
class Transform;

// A third-person camera rig on the camera's object: it orbits the follow target on one of three
// stacked rings (high, middle, low), looks at the look-at target, re-centres behind the target's
// heading when asked, and pulls in instead of passing through buildings.
class FreeLookCamera : public Component {
  public:
    struct Orbit {
        float height;  // above the follow target
        float radius;  // horizontal distance from it
    };
    // One axis the player drives: the game writes `value` directly (touch drags).
    struct Axis {
        float value = 0.f;
        float minValue = 0.f;
        float maxValue = 1.f;
        bool wrap = false;  // wraps around instead of clamping (the orbit angle)
    };
    struct Recentering {
        bool enabled = false;
        float waitTime = 1.f;         // seconds without axis input before it starts
        float recenteringTime = 2.f;  // seconds it takes to get behind the target
    };
    enum class Binding {
        World,  // the orbit angle is a world yaw (0 looks along +Z)
        Target  // the orbit angle is relative to the target's heading
    };

    // Degrees around the target; 0 puts the camera behind a target facing +Z.
    Axis xAxis{0.f, -180.f, 180.f, true};
    // 0 on the low orbit, 0.5 on the middle one, 1 on the high one.
    Axis yAxis{0.5f, 0.f, 1.f, false};
    std::array<Orbit, 3> orbits{{{4.5f, 2.2f}, {2.4f, 4.f}, {0.6f, 3.2f}}};  // high, middle, low
    Recentering recenterToTargetHeading;
    Binding bindingMode = Binding::World;

    // Collision: the camera stays this far from obstacles; with a wall nearer the target than
    // minDistance, it stops at the wall and rises over the target to make up the distance.
    bool avoidObstacles = true;
    float cameraRadius = 0.3f;
    float minDistance = 0.6f;
    std::string obstacleTag = "Building";
    // Distance from `origin` along unit `direction` to the first obstacle within `maxDistance` for a
    // sphere of `radius`; the physics world's cast when provided, else the bounds of the renderers
    // of objects tagged `obstacleTag`.
    using ObstacleCast =
        std::function<std::optional<float>(Vec3 origin, Vec3 direction, float maxDistance, float radius)>;
    ObstacleCast obstacleCast;

    void SetFollow(Transform* target);
    void SetLookAt(Transform* target);
    Transform* follow() const;
    Transform* lookAt() const;

    // Heading (yaw in degrees) the re-centring turns toward: the follow target's.
    float TargetHeading() const;
    // Where the camera would sit without obstacles.
    Vec3 DesiredPosition() const;
    // Runs the rig for `deltaTime` seconds; LateUpdate calls it with the frame time.
    void UpdateRig(float deltaTime);
    // Puts the camera in place at once (after a teleport).
    void Snap() { UpdateRig(0.f); }

    void LateUpdate() override;

  private:
    Orbit OrbitAt(float y) const;
    std::optional<float> CastAgainstBuildings(Vec3 origin, Vec3 direction, float maxDistance, float radius);

    Ref<GameObject> follow_;
    Ref<GameObject> lookAt_;
    float lastX_ = 0.f, lastY_ = 0.5f;
    bool initialised_ = false;
    float idleTime_ = 0.f;
    bool recentering_ = false;
    float recenterElapsed_ = 0.f;
    float recenterFrom_ = 0.f;  // offset from the heading when it started
    std::vector<Aabb> buildings_;
    float buildingsAge_ = 1e9f;
};

}  // namespace narik
