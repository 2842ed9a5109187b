#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/app/CommandLine.h"
#include "platform/app/JsonValue.h"
#include "platform/engine/Engine.h"

namespace narik {

class DataDirectoryLock;
class KeyValueStore;

// A way of running the engine's frames: headless (fixed steps, as fast as possible) or in a
// window (real time, rendering, input from the device).
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    // Prepares the engine's services for this way of running (renderer, input, audio).
    virtual bool Start(Engine& engine) = 0;
    // Reads the device's events; false once the player closed the window.
    virtual bool BeginFrame(Engine& engine) = 0;
    // Real seconds since the previous frame (fixed 1/60 headless).
    virtual float FrameDelta() = 0;
    virtual void EndFrame(Engine& engine) = 0;
    // Writes a PNG of the last frame; false when there is nothing to capture.
    virtual bool SaveScreenshot(Engine& engine, const std::string& path) = 0;
    virtual void Shutdown(Engine& engine) = 0;
};

// The application: the engine, the device store and the front end, run by the command line.
class App {
  public:
    // `windowFrontEnd` builds the windowed front end; without it (or headless) the run is headless.
    using FrontEndFactory = std::function<std::unique_ptr<FrontEnd>(const AppOptions&)>;
    // The exit code of a copy started on a data directory another copy is using.
    static constexpr int kExitDataDirectoryInUse = 3;

    explicit App(AppOptions options, const FrontEndFactory& windowFrontEnd = {});
    ~App();

    Engine& engine() { return *engine_; }
    KeyValueStore& store() { return *store_; }
    const AppOptions& options() const { return options_; }

    // Loads the first scene and runs frames until the time is up or the player quits.
    // Returns the process exit code.
    int Run();

    // What the game adds to the scene inspection (`--inspect`) beyond the engine's own counts.
    using InspectionExtras = std::function<void(Engine&, JsonValue&)>;
    void SetInspectionExtras(InspectionExtras extras) { inspectionExtras_ = std::move(extras); }
    // The names the inspection counts layers under (a number stays a number where none is given).
    void SetLayerNames(std::span<const std::string_view> names) { layerNames_ = names; }
    // The inspection of the current scene, as `--inspect` prints it.
    JsonValue Inspect();

  private:
    bool RunOneFrame();
    void RunScriptedPresses();
    void WarnUnpressed() const;
    void QuitAndFlush();
    // --crash-at: dies between two frames, as a crash or a killed process would.
    void CrashWhenDue() const;
    void ClaimDataDirectory();

    AppOptions options_;
    std::unique_ptr<DataDirectoryLock> dataDirectoryLock_;  // held for the life of the process
    bool dataDirectoryInUse_ = false;
    std::unique_ptr<Engine> engine_;
    KeyValueStore* store_ = nullptr;
    std::unique_ptr<FrontEnd> frontEnd_;
    InspectionExtras inspectionExtras_;
    std::span<const std::string_view> layerNames_;
};

// Headless: null renderer and audio, frames of exactly 1/60 s of real time.
class HeadlessFrontEnd : public FrontEnd {
  public:
    static constexpr float kFrameStep = 1.f / 60.f;
    // Provides the null renderer, so components and screen widgets find the same services.
    bool Start(Engine& engine) override;
    // Background scene preparations finish between simulated frames, so a run repeats exactly.
    bool BeginFrame(Engine& engine) override {
        engine.WaitForScenePreparations();
        return true;
    }
    float FrameDelta() override { return kFrameStep; }
    void EndFrame(Engine&) override {}
    bool SaveScreenshot(Engine&, const std::string&) override { return false; }
    void Shutdown(Engine&) override {}
};

}  // namespace narik
