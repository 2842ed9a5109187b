/*
 * Turns 64-bit engine draws into floats, integers and points, so the order and number of calls
 * shape a seeded run.
 */
#include "platform/engine/Random.h"

namespace narik {

float Random::Value() {
    // 24 random bits over 2^24 - 1 gives both ends of the closed range.
    std::uint64_t bits = engine_() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps wide ranges from overflowing int; with min -2 and max 3, a draw
    // of 13 gives 1.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(engine_() % span));
}

// Points outside the ball are redrawn, so the number of draws varies.
Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.SqrLength() <= 1.f) return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.SqrLength() <= 1.f) return p;
    }
}

}  // namespace narik
