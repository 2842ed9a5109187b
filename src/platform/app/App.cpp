/*
 * Builds the engine, the saved-data store and a front end from the command line's options, then
 * runs frames until a time limit, a quit or a closed window ends them. The constructor settles
 * whether the data directory is free and which front end is used; Run relies on both, and starts
 * the front end before it loads a scene. In a frame the scripted presses come first, then the
 * engine, then the front end's closing step. The engine's clock drives the presses, the time limit
 * and the deliberate crash.
 */
#include "platform/app/App.h"

#include <csignal>
#include <iostream>
#include <random>

#include "platform/app/PlatformServices.h"
#include "platform/app/SceneInspector.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/store/DataDirectoryLock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"

namespace narik {

App::App(AppOptions options, const FrontEndFactory& windowFrontEnd) : options_(std::move(options)) {
    // A seed of 0 is valid, so seedGiven, not the number, decides whether a random one is drawn.
    std::uint64_t seed = options_.seedGiven ? options_.seed : std::random_device{}();
    engine_ = std::make_unique<Engine>(seed);
    // Must come before the store is opened: when the directory is in use, the store is kept in
    // memory and the other copy's saves are not opened.
    ClaimDataDirectory();
    store_ = &engine_->services().Provide<KeyValueStore>(
        dataDirectoryInUse_ ? KeyValueStore::OpenInMemory() : KeyValueStore::Open(options_.dataDir));
    // The store flushes on its own timer, before every scene change and when the game quits, so a
    // killed process loses at most a couple of seconds of progress.
    engine_->AddStageHandler(FrameStage::EndOfFrame,
                             [this] { store_->Update(engine_->time().unscaledDeltaTime); });
    engine_->sceneLoaded.Subscribe([this](const std::string&) { store_->Flush(); });
    engine_->applicationQuitting.Subscribe([this] { store_->Flush(); });
    if (dataDirectoryInUse_) {
        // Nothing more is started: Run() only reports the claim.
        frontEnd_ = std::make_unique<HeadlessFrontEnd>();
        return;
    }
    InstallPlatformServices(*engine_, options_);
    if (!options_.headless && windowFrontEnd) frontEnd_ = windowFrontEnd(options_);
    // Catches both a missing factory and one that returned null, so Run can use frontEnd_ without
    // a check.
    if (!frontEnd_) {
        if (!options_.headless) Log::Warning("No window available; running headless");
        frontEnd_ = std::make_unique<HeadlessFrontEnd>();
    }
}

void App::ClaimDataDirectory() {
    DataDirectoryLock::Outcome outcome = DataDirectoryLock::Outcome::Unavailable;
    dataDirectoryLock_ = DataDirectoryLock::Acquire(options_.dataDir, outcome);
    // Only InUse stops the run; Unavailable is logged and play goes on with the store in the
    // directory.
    dataDirectoryInUse_ = outcome == DataDirectoryLock::Outcome::InUse;
    if (dataDirectoryInUse_) {
        Log::Error("The data directory " + options_.dataDir + " is in use by another copy of the game");
        std::cerr << "narik: folder data " << options_.dataDir
                  << " sedang dipakai oleh Narik lain yang masih berjalan; tutup dulu yang itu.\n";
    } else if (outcome == DataDirectoryLock::Outcome::Unavailable) {
        Log::Warning("Cannot lock the data directory " + options_.dataDir +
                     "; a second copy of the game on it would not be noticed");
    }
}

bool HeadlessFrontEnd::Start(Engine& engine) {
    InstallNullRenderer(engine);
    return true;
}

App::~App() {
    // Shutdown needs a living engine. The reset then destroys the engine while frontEnd_ still
    // exists; left to the members' reverse order, frontEnd_ would go first. The directory lock,
    // declared before both, is released last.
    if (frontEnd_) frontEnd_->Shutdown(*engine_);
    engine_.reset();
}

void App::RunScriptedPresses() {
    for (ScriptedPress& press : options_.presses) {
        // A cleared name marks a press as done, both here and for WarnUnpressed.
        if (press.button.empty() || engine_->time().unscaledTime < press.atSeconds) continue;
        GameObject* object = engine_->Find(press.button);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button) continue;  // not on screen yet (a scene still loading): the next frames try again
        Log::Info("Pressing \"" + press.button + "\"");
        button->Press();
        press.button.clear();  // once
    }
}

void App::WarnUnpressed() const {
    for (const ScriptedPress& press : options_.presses)
        if (!press.button.empty()) Log::Warning("No active button \"" + press.button + "\" to press");
}

bool App::RunOneFrame() {
    // A closed window ends the run before the engine simulates another frame, while a quit
    // requested during a frame lets that frame finish.
    if (!frontEnd_->BeginFrame(*engine_)) return false;
    RunScriptedPresses();
    engine_->Frame(frontEnd_->FrameDelta());
    frontEnd_->EndFrame(*engine_);
    return !engine_->quitRequested();
}

JsonValue App::Inspect() {
    JsonValue description = DescribeScene(*engine_, layerNames_);
    if (inspectionExtras_) inspectionExtras_(*engine_, description);
    return description;
}

void App::CrashWhenDue() const {
    if (options_.crashAt < 0.0 || engine_->time().unscaledTime < options_.crashAt) return;
    Log::Info("Crashing on purpose after " + std::to_string(engine_->time().unscaledTime) + " s of frames");
    std::raise(SIGKILL);
}

void App::QuitAndFlush() {
    // The flush follows Quit, so values stored while quitting are flushed too.
    engine_->Quit();
    store_->Flush();
}

int App::Run() {
    if (dataDirectoryInUse_) return kExitDataDirectoryInUse;
    if (!frontEnd_->Start(*engine_)) {
        Log::Error("The front end could not start");
        return 1;
    }
    if (!options_.scene.empty()) {
        // A scene asked for by name must load, or the exit code is 2; a missing default scene is
        // tolerated and the frames run without it.
        if (!engine_->LoadScene(options_.scene)) return 2;
    } else if (!options_.defaultScene.empty() && engine_->HasScene(options_.defaultScene)) {
        engine_->LoadScene(options_.defaultScene);
    }
    if (options_.inspect) {
        // One frame first, so every component has started and the scene stands as a player sees it.
        RunOneFrame();
        std::cout << Inspect().Dump(2) << std::endl;
        QuitAndFlush();
        return 0;
    }
    // The limit counts game time, so at half speed 10 s of it takes 20 s of frames. A limit of 0
    // runs no frame at all, and a negative one never ends the loop.
    while (options_.seconds < 0 || engine_->time().time < options_.seconds) {
        CrashWhenDue();
        if (!RunOneFrame()) break;
        // A paused game with a time limit would never reach it; the limit then counts real time.
        if (options_.seconds >= 0 && engine_->time().timeScale == 0.f &&
            engine_->time().unscaledTime >= options_.seconds)
            break;
    }
    WarnUnpressed();
    if (!options_.screenshot.empty() && !frontEnd_->SaveScreenshot(*engine_, options_.screenshot))
        Log::Warning("No screenshot written to " + options_.screenshot);
    QuitAndFlush();
    return 0;
}

}  // namespace narik
