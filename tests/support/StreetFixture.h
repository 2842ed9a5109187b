#pragma once

#include <functional>
#include <string>

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/NaikMotor.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "tests/support/Play.h"
#include "tests/support/TempDir.h"

namespace narik::test {

// The street as the game loads it ("Kota"), headless, on a store of its own, with taps on the real
// buttons where they are on screen. The tank gets the component defaults back, so the figures the
// tests check are the design's, not the scene's play values.
struct StreetFixture {
    static constexpr float kFrame = 1.f / 60.f;
    TempDir dir{"narik-street"};
    Engine engine{1};
    KeyValueStore& store;
    NaikMotor* naik = nullptr;
    GameObject* motor = nullptr;
    Rigidbody* body = nullptr;
    BensinMotor* tank = nullptr;
    Vec3 parkedAt;  // where the motorcycle stands at the start, far from any station

    StreetFixture() : store(engine.services().Provide<KeyValueStore>(KeyValueStore::OpenInMemory())) {
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        options.bakedDataDir = NARIK_BAKED_DATA;
        InstallPlatformServices(engine, options);
        RegisterGameScenes(engine);
        Load();
    }

    // `beforeFirstFrame` sets what the scene would, before any component has started.
    void Load(const std::function<void()>& beforeFirstFrame = {}) {
        engine.LoadScene("Kota");
        if (beforeFirstFrame) beforeFirstFrame();
        Frame();
        naik = engine.FindObjectOfType<NaikMotor>();
        tank = engine.FindObjectOfType<BensinMotor>();
        motor = tank ? &tank->gameObject() : nullptr;
        body = motor ? motor->GetComponent<Rigidbody>() : nullptr;
        if (!tank) return;
        parkedAt = motor->transform().position();
        tank->tankyMotorLiter = 2.f;
        tank->bensinDecreaseRate = 1.f;
        tank->bensinPerLiter = 50.f;
        tank->hargaPerLiter = 5000.f;
        tank->speedIsiBensin = 1.f;
    }

    void Frame(int n = 1) { RunFrames(engine, n, kFrame); }
    void Run(float seconds) { RunSeconds(engine, seconds, kFrame); }
    bool RunUntil(const std::function<bool()>& done, float limit) {
        return test::RunUntil(engine, done, limit, kFrame);
    }

    GameObject* Shown(const std::string& name) const { return engine.Find(name); }
    // A finger-sized tap on the named button: down over it this frame, up the next. False when the
    // button is not on screen.
    bool Tap(const std::string& name) { return test::Tap(engine, Shown(name), kFrame); }
    // Walks up beside the seat and taps "Naik".
    bool Mount() {
        naik->transform().SetPosition(motor->transform().TransformPoint({0.9f, 0.f, -0.3f}));
        Run(0.2f);
        Tap("ButtonNaik");
        return naik->d_IsNaikMotor;
    }
    int Money() const { return GameManager::Instance ? GameManager::Instance->Money() : -1; }
    void SetMoney(int rupiah) { GameManager::Instance->SetMoney(rupiah); }

    // The filling station's zone nearest the motorcycle.
    GameObject* Station() const {
        GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (GameObject* zone : engine.FindGameObjectsWithTag("SPBU"))
            if (float d = Vec3::Distance(zone->transform().position(), motor->transform().position());
                d < bestDistance) {
                best = zone;
                bestDistance = d;
            }
        return best;
    }
    // Moves the motorcycle into the station's zone going at `speed` the way it faces, as riding in
    // would; returns once the physics step has seen it inside.
    void RideIntoStation(float speed = 3.f) {
        const Vec3 zone = Station()->transform().position();
        body->SetPosition({zone.x + 1.f, 0.3f, zone.z}, true);
        body->SetVelocity(motor->transform().forward() * speed);
        Frame();
    }
    // Back where it was parked, out of every zone.
    void RideOutOfStation() {
        body->SetPosition(parkedAt + Vec3{0, 0.1f, 0}, true);
        Frame(2);
    }
};

}  // namespace narik::test
