#pragma once

#include <functional>

#include "core/GameLayers.h"
#include "motorcycle/MotorcycleMovement.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "scenes/templates/MotorcycleTemplate.h"
#include "tests/support/Play.h"

namespace narik::test {

// The scooter on a flat road of 200 m tiles, ridden through the injected input axes.
struct RideTestRig {
    static constexpr float kFrame = 1.f / 60.f;
    Engine engine;
    PhysicsWorld& physics = PhysicsWorld::Install(engine);
    Input& input = Input::Install(engine);
    MotorcycleParts bike;
    float heldSpeed = -1.f;   // when set, the body leaves every physics step at this forward speed
    bool heldAlongZ = false;  // held as exactly (0, y, heldSpeed), for speeds that must be exact
    int physicsSteps = 0;

    explicit RideTestRig(bool ride = true) {
        UseGameLayers(engine);
        for (float x = -400.f; x < 400.f; x += 200.f)
            for (float z = -400.f; z < 600.f; z += 200.f) {
                GameObject& tile = engine.CreateObject("ground");
                tile.transform().SetPosition({x + 100.f, -0.5f, z + 100.f});
                tile.AddComponent<BoxCollider>(Vec3{200.f, 1.f, 200.f});
            }
        bike = BuildMotorcycle(engine, {0, 0, 0}, 0.f);
        // After the world's own step: the speed the next frame and step see is heldSpeed (the springs
        // still move the body up and down).
        engine.AddStageHandler(FrameStage::PhysicsStep, [this] {
            ++physicsSteps;
            if (heldSpeed < 0.f) return;
            if (heldAlongZ) return bike.body->SetVelocity({0, bike.body->velocity().y, heldSpeed});
            Vec3 f = bike.root->transform().forward();
            f.y = 0.f;
            bike.body->SetVelocity(f.Normalized() * heldSpeed + Vec3{0, bike.body->velocity().y, 0});
        });
        Run(0.5f);
        if (ride) bike.movement->SetActiveMotor(true);
    }
    void Run(float seconds) { RunSeconds(engine, seconds, kFrame); }
    void RunUntil(const std::function<bool()>& done, float limit) {
        test::RunUntil(engine, done, limit, kFrame);
    }
    MotorcycleMovement& m() { return *bike.movement; }
    WheelCollider& rear() { return *bike.backWheel; }
    float Speed() const { return bike.body->velocity().Length(); }
    void Throttle(float v) { input.InjectAxis("Vertical", v); }
    void Steer(float h) { input.InjectAxis("Horizontal", h); }
    void Launch(float speed) { bike.body->SetVelocity(bike.root->transform().forward() * speed); }
};

}  // namespace narik::test
