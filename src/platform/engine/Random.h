#pragma once

#include <cstdint>
#include <random>

#include "platform/math/Vec.h"

namespace narik {

// The application's one seeded generator, so a headless run with a seed is repeatable.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // Float in the closed range [min, max].
    float Range(float min, float max);
    // Integer in the half-open range [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Float in [0, 1].
    float Value();
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();

  private:
    std::mt19937_64 engine_;
};

}  // namespace narik
