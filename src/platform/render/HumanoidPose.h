#pragma once

#include <array>
#include <string_view>

#include "platform/math/Vec.h"

namespace narik {

// The joints of the game's jointed figures, by the names of their objects. Each joint's rest
// rotation is the identity with its limb hanging down (-Y) and the body facing +Z.
enum class Joint {
    Hips,
    Spine,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    RightUpperArm,
    RightLowerArm,
    LeftUpperLeg,
    LeftLowerLeg,
    RightUpperLeg,
    RightLowerLeg,
    Count
};
inline constexpr int kJointCount = static_cast<int>(Joint::Count);
inline constexpr std::array<std::string_view, kJointCount> kJointNames = {
    "Hips",          "Spine",        "Head",         "LeftUpperArm",  "LeftLowerArm", "RightUpperArm",
    "RightLowerArm", "LeftUpperLeg", "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg"};

enum class Gait { Idle, Walk, Run, Sit };

// A pose: local Euler angles (degrees, pitch x / yaw y / roll z) per joint and a vertical offset
// of the hips. A negative pitch swings a hanging limb forward; a positive one bends a knee back.
struct HumanoidPose {
    std::array<Vec3, kJointCount> euler{};
    float hipsOffset = 0.f;
    Vec3& operator[](Joint j) { return euler[static_cast<std::size_t>(j)]; }
    const Vec3& operator[](Joint j) const { return euler[static_cast<std::size_t>(j)]; }
};

// The pose of a gait at `phase` (0..1) of its cycle. A walk starts with the legs together and
// swings the left leg forward through the first half.
HumanoidPose EvaluatePose(Gait gait, float phase);

}  // namespace narik
