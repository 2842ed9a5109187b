#pragma once

#include <cstdint>

namespace narik {

// The frame loop's clocks. `deltaTime` is scaled by `timeScale`; the unscaled values follow real
// (or, headless, simulated real) time and keep running while the game is paused.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.f / 3.f;

    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float fixedDeltaTime = kFixedDeltaTime;
    float timeScale = 1.f;
    double time = 0.0;          // game time since start
    double unscaledTime = 0.0;  // real time since start
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    // How far game time has gone from the last physics step toward the next, 0..1.
    float fixedStepFraction = 0.f;
};

}  // namespace narik
