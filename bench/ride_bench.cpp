// Riding figures of the player's scooter on flat road, driven through the input axes the way the
// keyboard drives it: 0→50 km/h time, top speed, braking distance from 50 km/h, the tightest turn at
// walking pace, the lean at speed and the cost of one riding frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "motorcycle/MotorcycleMovement.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/templates/MotorcycleTemplate.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float k50Kmh = 50.f / 3.6f;

// Each rig owns a whole world, so every figure starts from the same standstill. engine must stay
// the first member, since physics and input are installed into it as they are initialised.
struct Rig {
    Engine engine;
    PhysicsWorld& physics = PhysicsWorld::Install(engine);
    Input& input = Input::Install(engine);
    MotorcycleParts bike;

    Rig() {
        for (float x = -1000.f; x < 1000.f; x += 200.f)
            for (float z = -200.f; z < 2000.f; z += 200.f) {
                GameObject& tile = engine.CreateObject("ground");
                tile.transform().SetPosition({x + 100.f, -0.5f, z + 100.f});
                tile.AddComponent<BoxCollider>(Vec3{200.f, 1.f, 200.f});
            }
        bike = BuildMotorcycle(engine, {0, 0, 0}, 0.f);
        Run(1.f);
        bike.movement->SetActiveMotor(true);
    }
    void Run(float seconds) {
        // Rounds to the nearest frame: 1 s gives 60, and Run(kFrame) exactly one, which the loops
        // below rely on to count time.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
    float Speed() const { return bike.body->velocity().Length(); }
    Vec3 Position() const { return bike.root->transform().position(); }
    void Throttle(float v) { input.InjectAxis("Vertical", v); }
    void Steer(float h) { input.InjectAxis("Horizontal", h); }
};

// Speeds are in m/s, distances in metres, times in seconds and the lean in degrees. zeroTo50 stays
// at -1 if 50 km/h is never reached, and minUp starts at 1 because it is only ever lowered.
struct Figures {
    float zeroTo50 = -1, topSpeed = 0, brakeDistance = 0, brakeTime = 0, walkTurnRadius = 0, leanAt10 = 0,
          minUp = 1, coastLoss = 0;
};

Figures Measure() {
    Figures f;
    {
        Rig r;
        r.Throttle(1.f);
        float t = 0;
        while (t < 60.f) {
            r.Run(kFrame);
            t += kFrame;
            // Set once, at the end of the first frame that reaches 50 km/h; the run still goes on
            // for the full minute to find the top speed.
            if (f.zeroTo50 < 0 && r.Speed() >= k50Kmh) f.zeroTo50 = t;
            f.topSpeed = std::max(f.topSpeed, r.Speed());
        }
    }
    {
        Rig r;
        r.Throttle(1.f);
        while (r.Speed() < k50Kmh) r.Run(kFrame);
        r.Throttle(-1.f);
        Vec3 from = r.Position();
        float t = 0;
        while (r.Speed() > 0.05f && t < 20.f) r.Run(kFrame), t += kFrame;
        // The straight line from where braking began to where the loop ended, at near standstill
        // or after 20 s.
        f.brakeDistance = (r.Position() - from).Length();
        f.brakeTime = t;
    }
    {
        Rig r;
        r.Throttle(1.f);
        while (r.Speed() < k50Kmh) r.Run(kFrame);
        r.Throttle(0.f);
        r.Run(3.f);
        // Mean loss over 3 s, counted from 50 km/h itself rather than the speed at release: 10.89
        // m/s left gives (13.89 - 10.89) / 3 = 1 m/s2.
        f.coastLoss = (k50Kmh - r.Speed()) / 3.f;
    }
    {
        // Walking pace: creep at about 2 m/s with full right steering and measure the circle.
        Rig r;
        r.Steer(1.f);
        float yawRate = 0, speed = 0;
        for (int i = 0; i < 600; ++i) {
            r.Throttle(r.Speed() < 2.f ? 0.3f : 0.f);
            float before = r.bike.root->transform().eulerAngles().y;
            r.Run(kFrame);
            // Leaves out the first five seconds, while the circle settles; i from 301 to 599 makes
            // the 299 frames divided by below.
            if (i > 300) {
                yawRate +=
                    std::fabs(math::DeltaAngle(before, r.bike.root->transform().eulerAngles().y)) / kFrame;
                speed += r.Speed();
            }
        }
        yawRate /= 299.f;
        speed /= 299.f;
        // Radius is speed over turning rate in radians: 2 m/s at 60 degrees a second is 2 / 1.047,
        // about 1.9 m.
        f.walkTurnRadius = speed / (yawRate * math::kDeg2Rad);
    }
    {
        Rig r;
        r.Throttle(1.f);
        while (r.Speed() < 10.f) r.Run(kFrame);
        r.Throttle(0.15f);
        r.Steer(1.f);
        for (int i = 0; i < 180; ++i) {
            r.Run(kFrame);
            // up().y is the cosine of the tilt from upright, so the smallest one marks the deepest
            // tilt; 0.866 is reported as 30 degrees.
            f.minUp = std::min(f.minUp, r.bike.root->transform().up().y);
        }
        f.leanAt10 = -r.bike.movement->d_LayingAmmount;
    }
    return f;
}

void BM_RidingFigures(benchmark::State& state) {
    Figures f;
    for (auto _ : state) f = Measure();
    state.counters["zeroTo50kmh_s"] = f.zeroTo50;
    state.counters["topSpeed_kmh"] = f.topSpeed * 3.6f;
    state.counters["brakeFrom50_m"] = f.brakeDistance;
    state.counters["brakeFrom50_s"] = f.brakeTime;
    state.counters["coastDecel_mps2"] = f.coastLoss;
    state.counters["walkTurnRadius_m"] = f.walkTurnRadius;
    state.counters["leanAt10mps_deg"] = f.leanAt10;
    state.counters["minUpAt10_deg"] = std::acos(f.minUp) * math::kRad2Deg;
    std::printf(
        "0-50 km/h %.2f s | top %.1f km/h | brake from 50: %.1f m in %.2f s | coasting %.2f m/s2 | "
        "walking-pace turn radius %.2f m | lean at 10 m/s full steer %.1f deg\n",
        f.zeroTo50, f.topSpeed * 3.6f, f.brakeDistance, f.brakeTime, f.coastLoss, f.walkTurnRadius,
        f.leanAt10);
}
// One pass is enough: the counters carry simulated results, and the time reported is merely that
// of running the whole simulation.
BENCHMARK(BM_RidingFigures)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of riding at speed through a long bend: the motorcycle's own work plus its physics.
void BM_RidingFrame(benchmark::State& state) {
    Rig r;
    r.Throttle(1.f);
    while (r.Speed() < 12.f) r.Run(kFrame);
    r.Throttle(0.3f);
    r.Steer(0.3f);
    // Each pass is one frame; the run-up to 12 m/s stays untimed.
    for (auto _ : state) r.Run(kFrame);
}
BENCHMARK(BM_RidingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace narik
