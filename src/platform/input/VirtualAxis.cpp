#include "platform/input/VirtualAxis.h"

#include <cmath>
#include <utility>

#include "platform/math/Vec.h"

namespace narik {

VirtualAxis::VirtualAxis(std::string axisName, std::vector<Key> positive, std::vector<Key> negative)
    : name(std::move(axisName)), positiveKeys(std::move(positive)), negativeKeys(std::move(negative)) {}

void VirtualAxis::Step(float keyTarget, float gamepad, float dt) {
    if (snap && keyTarget != 0.f && keyValue_ != 0.f && (keyTarget > 0.f) != (keyValue_ > 0.f))
        keyValue_ = 0.f;
    if (keyTarget != 0.f)
        keyValue_ = math::MoveTowards(keyValue_, keyTarget, sensitivity * dt);
    else
        keyValue_ = math::MoveTowards(keyValue_, 0.f, gravity * dt);

    // The stick is analog already: it is used as it is, past its dead zone, whichever is stronger.
    float pad = std::fabs(gamepad) < gamepadDeadZone ? 0.f : math::Clamp(gamepad, -1.f, 1.f);
    value_ = std::fabs(pad) > std::fabs(keyValue_) ? pad : keyValue_;
    raw_ = std::fabs(pad) > std::fabs(keyTarget) ? pad : keyTarget;
}

}  // namespace narik
