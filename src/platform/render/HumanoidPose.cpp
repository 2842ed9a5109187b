/*
 * Computes joint angles from a gait and a phase alone, with no state kept between calls, so the
 * same input gives the same pose. Walking and running share one sine-driven stride and differ only
 * in its amplitudes. Idling sways the spine and head, while sitting is a fixed pose that ignores
 * the phase.
 */
#include "platform/render/HumanoidPose.h"

#include <algorithm>
#include <cmath>

namespace narik {

namespace {

struct GaitShape {
    float legSwing, kneeBend, kneeRest, armSwing, elbow, lean, bob;
};

void Stride(HumanoidPose& p, float phase, const GaitShape& g) {
    const float a = 2.f * math::kPi * phase;
    const float s = std::sin(a), c = std::cos(a);
    // At phase 0.25 of a walk the sine is 1: the left thigh is at -25 degrees, forward, and the
    // right at 25, back.
    p[Joint::LeftUpperLeg].x = -g.legSwing * s;
    p[Joint::RightUpperLeg].x = g.legSwing * s;
    // The knee folds while its leg swings forward (the foot clears the ground).
    p[Joint::LeftLowerLeg].x = g.kneeRest + g.kneeBend * std::max(0.f, c);
    // Half a cycle after the left: at phase 0 of a walk the left knee is at 5 + 35 = 40 and the
    // right at its rest of 5.
    p[Joint::RightLowerLeg].x = g.kneeRest + g.kneeBend * std::max(0.f, -c);
    // Arms swing against the legs.
    p[Joint::LeftUpperArm] = {g.armSwing * s, 0.f, -6.f};
    p[Joint::RightUpperArm] = {-g.armSwing * s, 0.f, 6.f};
    p[Joint::LeftLowerArm].x = -g.elbow;
    p[Joint::RightLowerArm].x = -g.elbow;
    p[Joint::Spine] = {g.lean, 4.f * s, 0.f};
    // Takes back half the lean, so the head tips less than the body.
    p[Joint::Head].x = -g.lean * 0.5f;
    // The absolute cosine peaks twice a cycle, so the hips dip once per step.
    p.hipsOffset = -g.bob * std::fabs(c);
}

}  // namespace

HumanoidPose EvaluatePose(Gait gait, float phase) {
    // Keeps only the fraction, for negative phases too: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    phase -= std::floor(phase);
    HumanoidPose p;
    switch (gait) {
        case Gait::Idle: {
            float breath = std::sin(2.f * math::kPi * phase);
            p[Joint::Spine].x = 1.5f * breath;
            p[Joint::Head].x = -1.f * breath;
            p[Joint::LeftUpperArm] = {0.f, 0.f, -5.f};
            p[Joint::RightUpperArm] = {0.f, 0.f, 5.f};
            p[Joint::LeftLowerArm].x = -8.f;
            p[Joint::RightLowerArm].x = -8.f;
            p[Joint::LeftLowerLeg].x = 2.f;
            p[Joint::RightLowerLeg].x = 2.f;
            break;
        }
        case Gait::Walk:
            Stride(p, phase, {25.f, 35.f, 5.f, 20.f, 15.f, 2.f, 0.03f});
            break;
        case Gait::Run:
            Stride(p, phase, {42.f, 80.f, 15.f, 40.f, 75.f, 12.f, 0.06f});
            break;
        case Gait::Sit:
            // Thighs forward, shins down, hands forward on the rider or the handlebar.
            p[Joint::LeftUpperLeg] = {-85.f, 0.f, -6.f};
            p[Joint::RightUpperLeg] = {-85.f, 0.f, 6.f};
            p[Joint::LeftLowerLeg].x = 80.f;
            p[Joint::RightLowerLeg].x = 80.f;
            p[Joint::LeftUpperArm] = {-40.f, 0.f, -8.f};
            p[Joint::RightUpperArm] = {-40.f, 0.f, 8.f};
            p[Joint::LeftLowerArm].x = -25.f;
            p[Joint::RightLowerArm].x = -25.f;
            break;
    }
    return p;
}

}  // namespace narik
