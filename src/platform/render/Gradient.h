#pragma once

#include <vector>

#include "platform/math/Vec.h"

namespace narik {

// A colour that varies over [0, 1] (the time of day): colour keys and alpha keys, blended
// linearly between neighbours and held beyond the first and last key.
class Gradient {
  public:
    struct ColorKey {
        float time = 0.f;
        Color color;
    };
    struct AlphaKey {
        float time = 0.f;
        float alpha = 1.f;
    };

    Gradient() = default;
    // Alpha comes from the colours' own alpha when no alpha keys are given.
    explicit Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys = {});
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys = {});
    Color Evaluate(float time) const;

    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }

  private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

}  // namespace narik
