#pragma once

#include <string>
#include <vector>

#include "platform/input/Key.h"

namespace narik {

// A named axis driven by two groups of keys and a gamepad value, smoothed the way players know from
// desktop games: the value moves toward the keys' target at `sensitivity` units per second, falls
// back to zero at `gravity`, and snaps through zero when the direction reverses.
class VirtualAxis {
  public:
    VirtualAxis(std::string name, std::vector<Key> positive, std::vector<Key> negative);

    std::string name;
    std::vector<Key> positiveKeys;
    std::vector<Key> negativeKeys;
    float gravity = 3.f;
    float sensitivity = 3.f;
    bool snap = true;
    float gamepadDeadZone = 0.19f;

    // One frame: `keyTarget` is -1, 0 or 1 from the keys, `gamepad` the analog value.
    void Step(float keyTarget, float gamepad, float unscaledDeltaTime);

    float value() const { return value_; }
    float rawValue() const { return raw_; }
    float keyValue() const { return keyValue_; }

  private:
    float keyValue_ = 0.f;  // smoothed keyboard part
    float value_ = 0.f;
    float raw_ = 0.f;
};

}  // namespace narik
