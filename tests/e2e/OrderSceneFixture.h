#pragma once

#include <string>
#include <string_view>

#include "core/GameLayers.h"
#include "orders/AnimasiHP.h"
#include "orders/Kiv_OrderManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/dev/OrderTestScene.h"
#include "tests/support/Play.h"

namespace narik::test {

// The order test town, headless, with every service a player's run has, and a mouse that taps the
// phone's buttons where they are on the 1920×1080 screen.
struct OrderSceneFixture {
    static constexpr float kFrame = 1.f / 60;
    Engine engine{20261223};
    Input& input = Input::Install(engine);
    KeyValueStore& store;
    PhoneUi ui;

    OrderSceneFixture() : store(engine.services().Provide<KeyValueStore>(KeyValueStore::OpenInMemory())) {
        PhysicsWorld::Install(engine);
        InstallNavigation(engine);
        UseGameLayers(engine);
        TweenSystem::Install(engine);
        UiSystem::Install(engine);
        AudioDevice::Install(engine, /*silent=*/true);
        SoundBank::Install(engine);
        ui = BuildOrderTestScene(engine);
        Frame();
    }

    void Frame(int n = 1) { RunFrames(engine, n, kFrame); }
    void Run(float seconds) { RunSeconds(engine, seconds, kFrame); }
    // Runs until `done` holds or `limit` seconds pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        return test::RunUntil(engine, done, limit, kFrame);
    }
    double now() const { return engine.time().time; }

    // Presses and lifts the mouse over the middle of the button, a frame each, as a player taps.
    void Tap(Button& button) {
        TapAt(engine, button.GetComponent<RectTransform>()->screenRect().center(), kFrame);
    }
    // Slides the phone in and opens the driver app with taps.
    void OpenPhoneAndApp() {
        Tap(*ui.phoneButton);
        Run(1.2f);
        Tap(*ui.appIcon);
        Run(1.f);
    }
    int Stored(std::string_view key) const { return store.GetInt(key, 0); }
};

}  // namespace narik::test
