#pragma once

namespace narik {

// Easing curves of the tweens. Back curves overshoot by the classic 1.70158.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InExpo,
    OutExpo,
    InOutExpo,
};

// Maps progress t in 0..1 to the eased fraction (may leave 0..1 for back curves).
float EaseValue(Ease ease, float t);

}  // namespace narik
