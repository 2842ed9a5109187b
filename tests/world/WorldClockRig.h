#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TimeSpan.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/Play.h"
#include "world/WorldTime.h"

namespace narik::test {

// A scene with the store, the wallet (for the test-mode switch) and the street's clock, run at
// `frame` seconds a step. Every minute the clock announces is recorded.
struct WorldClockRig {
    static constexpr float kStreetDayLength = 1440.f;  // one in-game minute per second

    Engine engine;
    KeyValueStore& store;
    GameManager* wallet = nullptr;
    WorldTime* clock = nullptr;
    std::vector<TimeSpan> announced;
    float frame = 0.125f;  // exact in binary, so minutes fall on frame boundaries

    // An empty directory: a store in memory.
    explicit WorldClockRig(const std::filesystem::path& dir = {})
        : store(engine.services().Provide<KeyValueStore>(dir.empty() ? KeyValueStore::OpenInMemory()
                                                                     : KeyValueStore::Open(dir))) {}

    // The saved clock as a previous run left it.
    void Saved(const std::string& text) { store.SetString(keys::kSavedTime, text); }

    // Makes the wallet and the clock; they start with the next frame.
    WorldTime& Build(bool testing = false) {
        wallet = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        wallet->isTesting = testing;
        clock = &engine.CreateObject("WorldTime").AddComponent<WorldTime>();
        clock->dayLength = kStreetDayLength;
        clock->WorldTimeChanged.Subscribe([this](WorldTime&, TimeSpan t) { announced.push_back(t); });
        return *clock;
    }

    void Frames(int n) { RunFrames(engine, n, frame); }
    // Whole in-game minutes at the street's pace, from a frame boundary.
    void Minutes(int n) { Frames(static_cast<int>(n * (clock->minuteLength() / frame) + 0.5f)); }
};

inline TimeSpan Clock(const char* text) { return *TimeSpan::Parse(text); }

}  // namespace narik::test
