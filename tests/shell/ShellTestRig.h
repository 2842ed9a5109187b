#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenSystem.h"
#include "scenes/AudioSetup.h"
#include "scenes/menu/LoadingScreen.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/AudioManager.h"
#include "tests/support/Play.h"

namespace narik::test {

// A headless engine with the services the shell uses: an in-memory store, silent audio with the
// game's synthesised clips, input and tweens. Scenes registered on it get the loader and the audio
// manager, as every game scene places them.
struct ShellRig {
    Engine engine;
    KeyValueStore* store = nullptr;
    Input* input = nullptr;

    ShellRig() {
        store = &engine.services().Provide<KeyValueStore>(KeyValueStore::OpenInMemory());
        input = &Input::Install(engine);
        TweenSystem::Install(engine);
        AudioDevice::Install(engine, /*silent=*/true);
        SoundBank::Install(engine);
    }

    // A one-phase scene that places the shell's single instances, then whatever `extra` builds.
    void AddScene(const std::string& name, std::function<void(Engine&)> extra = {}) {
        engine.RegisterScene(name, [extra](Engine& e) {
            CreateSceneLoader(e);
            CreateAudioManager(e);
            if (extra) extra(e);
        });
    }

    void Frames(int count) { RunFrames(engine, count, kFrame); }
    // Frames until `done` holds, with a real-time limit so a hang fails instead of blocking.
    bool FramesUntil(const std::function<bool()>& done) {
        return RunUntilReal(engine, done, 20.0, std::chrono::microseconds(200), kFrame);
    }

    ASyncSceneLoader& loader() const { return *ASyncSceneLoader::instance; }
    AudioManager& audio() const { return *AudioManager::instance; }
    std::size_t effectsSounding() const { return audio().SFXSource->oneShotsPlaying(); }
};

}  // namespace narik::test
