#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/App.h"

struct SDL_Window;

namespace narik {

class GlRenderBackend;

// Runs the game in an SDL2 window with an OpenGL 3.3 core context: resizable, high-density aware,
// F11 toggles full screen, F12 saves a screenshot into the data directory, F3 shows the frame
// statistics. Vertical sync and the frame-rate cap follow DisplaySettings every frame.
class WindowFrontEnd : public FrontEnd {
  public:
    explicit WindowFrontEnd(const AppOptions& options);
    ~WindowFrontEnd() override;

    // Null when there is no display to open a window on (the app then runs headless).
    static std::unique_ptr<FrontEnd> Create(const AppOptions& options);

    bool Start(Engine& engine) override;
    bool BeginFrame(Engine& engine) override;
    float FrameDelta() override { return frameDelta_; }
    void EndFrame(Engine& engine) override;
    bool SaveScreenshot(Engine& engine, const std::string& path) override;
    void Shutdown(Engine& engine) override;

  private:
    void UpdateScreenSize(Engine& engine);
    void ApplyDisplaySettings(Engine& engine);
    void ToggleFullScreen(Engine& engine);
    std::string ScreenshotPath() const;

    AppOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::shared_ptr<GlRenderBackend> backend_;
    std::uint64_t lastCounter_ = 0;
    std::uint64_t frameStart_ = 0;
    float frameDelta_ = 1.f / 60.f;
    int appliedVSync_ = -2;
    bool sdlStarted_ = false;
    bool padsStarted_ = false;
};

}  // namespace narik
