#pragma once

#include <functional>
#include <string>

#include "motorcycle/MotorcycleMovement.h"
#include "motorcycle/NaikMotor.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/dev/RideTestScene.h"
#include "tests/support/Play.h"

namespace narik::test {

// The test street loaded headless, with handles on the player, the motorcycle and the buttons, and
// taps on the real buttons through the injected pointer.
struct RideSceneFixture {
    static constexpr float kFrame = 1.f / 60.f;
    Engine engine;
    Input& input = Input::Install(engine);
    NaikMotor* naik = nullptr;
    GameObject* player = nullptr;
    GameObject* motor = nullptr;
    MotorcycleMovement* movement = nullptr;
    Rigidbody* body = nullptr;

    explicit RideSceneFixture(const std::string& scene = "RideTest") {
        RegisterRideTestScene(engine);
        engine.LoadScene(scene);
        player = engine.Find("Player");
        motor = engine.Find("Motor");
        naik = player->GetComponent<NaikMotor>();
        movement = motor->GetComponent<MotorcycleMovement>();
        body = motor->GetComponent<Rigidbody>();
        Run(0.5f);
    }
    void Run(float seconds) { RunSeconds(engine, seconds, kFrame); }
    bool RunUntil(const std::function<bool()>& done, float limit) {
        return test::RunUntil(engine, done, limit, kFrame);
    }
    // A finger-sized tap: down over the button this frame, up the next.
    bool Tap(GameObject* button) { return test::Tap(engine, button, kFrame); }
    // Puts the player beside the seat, in the motorcycle's reach.
    void StepUpToMotor() {
        player->transform().SetPosition(motor->transform().TransformPoint({0.9f, 0.f, -0.3f}));
        Run(0.2f);
    }
    void Mount() {
        StepUpToMotor();
        Tap(naik->enterButton);
    }
};

}  // namespace narik::test
