/*
 * Sets up an engine on which shell tests can run UI code that opens links or sends records. The
 * constructor hands each service to the engine's registry, then installs the UI system and makes
 * the root canvas. The raw pointers are views of objects the engine owns, so they must not be
 * deleted or used after the rig is gone. Tests hang widgets on the canvas with Label and Panel,
 * then advance the engine with the frame helpers.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/app/BuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/net/CloudDatabase.h"
#include "platform/net/NetworkReachability.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/Play.h"
#include "tests/support/RecordingUrlOpener.h"

namespace narik::test {

// A headless engine with the services the menu's outside-facing pieces reach: the build's settings,
// a recording address opener, a fixed network reachability and a cloud database (quick retries),
// and one canvas for their widgets.
struct NetShellRig {
    // Game time per frame, however long the frame really takes: 60 frames make one game second at
    // a time scale of 1.
    static constexpr float kFrame = 1.f / 60.f;
    Engine engine;
    BuildSettings* settings = nullptr;
    RecordingUrlOpener* opener = nullptr;
    FixedNetworkReachability* reachability = nullptr;
    CloudDatabase* database = nullptr;
    RectTransform* root = nullptr;

    explicit NetShellRig(BuildSettings build = {}, std::filesystem::path queueFile = {}) {
        settings =
            &engine.services().Provide<BuildSettings>(std::make_unique<BuildSettings>(std::move(build)));
        auto recording = std::make_unique<RecordingUrlOpener>();
        // Taken before the move below, which leaves `recording` null; the pointer also keeps the
        // concrete type, which tests need to read the recorded addresses.
        opener = recording.get();
        engine.services().Provide<UrlOpener>(std::move(recording));
        auto fixed = std::make_unique<FixedNetworkReachability>(true);
        reachability = fixed.get();
        engine.services().Provide<NetworkReachability>(std::move(fixed));
        CloudDatabaseOptions options;
        // Read from the provided settings because `build` has already been moved from; the
        // settings must therefore be provided before the database is made.
        options.rootUrl = settings->feedbackDatabaseUrl;
        options.queueFile = std::move(queueFile);
        options.limits = {.connectTimeoutSeconds = 1.0, .totalTimeoutSeconds = 2.0, .maxBodyBytes = 4096};
        // Short delays keep tests that force failed sends from waiting long for the next try.
        options.firstRetrySeconds = 0.05;
        options.longestRetrySeconds = 0.2;
        database =
            &engine.services().Provide<CloudDatabase>(std::make_unique<CloudDatabase>(std::move(options)));
        UiSystem::Install(engine);
        root = Canvas::Create(engine, "Canvas").GetComponent<RectTransform>();
    }

    Text& Label(const std::string& name, RectTransform* parent = nullptr) {
        RectTransform& rt = RectTransform::Create(engine, name, parent ? parent : root);
        rt.sizeDelta = {800, 200};
        return rt.gameObject().AddComponent<Text>();
    }
    // Starts hidden, so a test that later finds the panel active knows that the code under test
    // showed it.
    GameObject& Panel(const std::string& name) {
        RectTransform& rt = RectTransform::Create(engine, name, root);
        rt.gameObject().SetActive(false);
        return rt.gameObject();
    }

    void Frames(int count) { RunFrames(engine, count, kFrame); }
    // Frames until `done` holds, with a real-time limit so a hang fails instead of blocking.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 10.0) {
        return RunUntilReal(engine, done, seconds, std::chrono::milliseconds(1), kFrame);
    }
};

}  // namespace narik::test
