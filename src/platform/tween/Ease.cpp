/*
 * Computes the eased fraction for a tween's progress, one stateless formula per curve. Progress is
 * clamped first, and each curve runs from 0 to 1 up to float rounding, so a tween lands on its
 * target even when the curve overshoots on the way.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/Vec.h"

namespace narik {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float EaseValue(Ease ease, float t) {
    t = math::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * math::kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * math::kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(math::kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.5
            // * 0.5 / 2 = 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InBack:
            // Dips below zero before rising: t = 0.5 gives about -0.088.
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                       : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) +
                          2.f) /
                             2.f;
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, so the start is set to exactly 0;
            // OutExpo does the same for its end.
            return t == 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t == 0.f || t == 1.f) return t;
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace narik
