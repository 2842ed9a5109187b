/*
 * Drives the game from an SDL window: it owns the window, the OpenGL context and a share of the
 * render backend. Create starts the SDL subsystems, and Start then builds the window, context,
 * backend and services, in that order because each needs the one before. In a frame, BeginFrame
 * measures the elapsed time and drains the events, and EndFrame presents the picture, swaps and
 * waits out the frame-rate cap. Both read the frameStart_ counter, so the cap covers the whole
 * frame. Shutdown takes the graphics down in reverse, and the destructor then closes the
 * subsystems.
 */
#include "platform/app/WindowFrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "platform/app/RunReport.h"
#include "platform/app/WindowEvents.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace narik {

WindowFrontEnd::WindowFrontEnd(const AppOptions& options) : options_(options) {}

WindowFrontEnd::~WindowFrontEnd() {
    // SDL counts the starts of each subsystem, so only those that Create started successfully are
    // given back. An object made directly through the constructor has both flags false and leaves
    // SDL alone.
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<FrontEnd> WindowFrontEnd::Create(const AppOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("No display for a window: ") + SDL_GetError());
        return nullptr;
    }
    auto frontEnd = std::make_unique<WindowFrontEnd>(options);
    frontEnd->sdlStarted_ = true;
    // Pads plugged in now or later announce themselves as events and are opened as they come.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        frontEnd->padsStarted_ = true;
    else
        Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
    return frontEnd;
}

namespace {

// The drawn frames' figures join the run report under "render".
void AddRenderFigures(Engine& engine, RunReport& report) {
    // The section runs when the report is built, not now, so it looks the renderer up at that
    // moment. If there is none, the report has no "render" member. It holds the engine by
    // reference, so the engine must outlive the report's last use.
    report.AddSection([&engine](JsonValue& out) {
        const Renderer* renderer = engine.service<Renderer>();
        if (!renderer) return;
        const RenderFigures::Summary s = renderer->figures().Summarise();
        auto round = [](double v, double step) { return std::round(v / step) * step; };
        JsonValue render = JsonValue::Object();
        render.Set("frames", s.frames);
        render.Set("fps_mean", round(s.framesPerSecond, 0.01));
        render.Set("fps_slowest_1pct", round(s.slowestPercentFramesPerSecond, 0.01));
        render.Set("frame_ms_mean", round(s.frameMsMean, 0.001));
        render.Set("gpu_ms_mean", round(s.gpuMsMean, 0.001));
        render.Set("process_cpu_ms_mean", round(s.processCpuMsMean, 0.01));
        render.Set("draw_calls_mean", round(s.drawCallsMean, 0.1));
        render.Set("draw_calls_max", static_cast<std::int64_t>(s.drawCallsMax));
        render.Set("triangles_mean", round(s.trianglesMean, 1.0));
        render.Set("triangles_max", s.trianglesMax);
        render.Set("shadow_draw_calls_mean", round(s.shadowDrawCallsMean, 0.1));
        out.Set("render", std::move(render));
    });
}

}  // namespace

bool WindowFrontEnd::Start(Engine& engine) {
    // These attributes must be set before the window is created, because SDL uses them to choose
    // the window's pixel format and the context's version.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("Narik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                               options_.windowHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("Could not create an OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    // The OpenGL calls below, and the backend's own setup, need the context current on this
    // thread.
    SDL_GL_MakeCurrent(window_, context_);
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    backend_ = std::make_shared<GlRenderBackend>(false);
    std::string error;
    if (!backend_->Initialise(error)) {
        Log::Error("The renderer could not start: " + error);
        return false;
    }
    // The screen and event services must exist before UpdateScreenSize runs further down, since it
    // skips whatever it cannot find.
    engine.services().Provide(std::make_unique<Screen>());
    engine.services().Provide(std::make_unique<WindowEvents>());
    InstallRenderer(engine, backend_);
    if (options_.uncapped)
        if (auto* display = engine.service<DisplaySettings>()) {
            // Zero turns off both limits: EndFrame waits only for a rate above 0, and
            // ApplyDisplaySettings asks for a swap interval of 0.
            display->targetFrameRate = 0;
            display->vSyncCount = 0;
        }
    // The run report is present only if it was installed before this point; without it the render
    // figures are simply not added.
    if (auto* report = engine.service<RunReport>()) AddRenderFigures(engine, *report);
    // Frames come at any rate, physics at 50 Hz: bodies that ask for it are drawn between steps.
    if (auto* physics = engine.service<PhysicsWorld>()) physics->SetInterpolation(true);
    // Publishes the real size and the sync setting before the first frame, instead of waiting for
    // a resize event or the first EndFrame.
    UpdateScreenSize(engine);
    ApplyDisplaySettings(engine);
    // The clock starts after the setup above, so the time spent creating the window and renderer
    // does not land in the first frame's delta.
    lastCounter_ = SDL_GetPerformanceCounter();
    frameStart_ = lastCounter_;
    return true;
}

void WindowFrontEnd::UpdateScreenSize(Engine& engine) {
    int w = 0, h = 0, pw = 0, ph = 0;
    // w and h are pixels, while pw and ph are window units; the two differ on high-density
    // displays.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    SDL_GetWindowSize(window_, &pw, &ph);
    if (Screen* screen = engine.service<Screen>()) {
        bool changed = screen->width != w || screen->height != h;
        // Neither side drops below 1, so code that divides by the width or height has a usable
        // value even when the window reports 0.
        screen->width = std::max(w, 1);
        screen->height = std::max(h, 1);
        // A drawable 2560 pixels wide in a window 1280 units wide gives a scale of 2.
        screen->dpiScale = pw > 0 ? static_cast<float>(w) / static_cast<float>(pw) : 1.f;
        // The desktop flag includes the bit for ordinary full screen, so this non-zero test is
        // true for either kind.
        screen->fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (changed)
            if (auto* events = engine.service<WindowEvents>())
                events->resized.Invoke(screen->width, screen->height);
    }
}

void WindowFrontEnd::ApplyDisplaySettings(Engine& engine) {
    const DisplaySettings* display = engine.service<DisplaySettings>();
    int vsync = display ? display->vSyncCount : 1;
    // The swap interval is touched only when the setting changes. appliedVSync_ starts at -2, so
    // the usual values 0 and 1 both count as a change on the first call.
    if (vsync != appliedVSync_) {
        if (SDL_GL_SetSwapInterval(vsync > 0 ? 1 : 0) != 0)
            Log::Info("This display does not let us set vertical sync");
        // Stored even when the display refused, so the request and its log line are not repeated
        // every frame.
        appliedVSync_ = vsync;
    }
}

void WindowFrontEnd::ToggleFullScreen(Engine& engine) {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Refreshes the size and the full-screen flag at once, without waiting for the window event to
    // arrive.
    UpdateScreenSize(engine);
}

std::string WindowFrontEnd::ScreenshotPath() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // Year first and seconds last, so sorting the files by name also sorts them by time.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return options_.dataDir + "/screenshots/narik-" + stamp + ".png";
}

bool WindowFrontEnd::BeginFrame(Engine& engine) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // The division is done in double, because the raw counter difference can be too large for a
    // float to hold exactly.
    frameDelta_ = static_cast<float>(static_cast<double>(now - lastCounter_) /
                                     static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    frameStart_ = now;
    WindowEvents* events = engine.service<WindowEvents>();
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        // Listeners get every event before the window reacts to it, including the function keys
        // handled below.
        if (events) events->sdlEvent.Invoke(e);
        switch (e.type) {
            case SDL_QUIT:
                // Quitting does not stop the loop: the remaining events are still delivered, and
                // the caller learns of it from the return value.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                // SDL can send both events for one resize. UpdateScreenSize compares sizes, so the
                // second call normally raises nothing.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateScreenSize(engine);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                         e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    engine.SetApplicationPaused(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                         e.window.event == SDL_WINDOWEVENT_RESTORED)
                    engine.SetApplicationPaused(false);
                break;
            case SDL_KEYDOWN:
                // Holding a key sends repeats; without this test, holding F11 would keep flipping
                // full screen. The break leaves only the switch, so the event loop goes on.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) ToggleFullScreen(engine);
                if (e.key.keysym.sym == SDLK_F12) {
                    if (Renderer* r = engine.service<Renderer>()) r->SaveScreenshot(ScreenshotPath());
                }
                if (e.key.keysym.sym == SDLK_F3)
                    if (auto* d = engine.service<DisplaySettings>()) d->showStats = !d->showStats;
                break;
            default:
                break;
        }
    }
    return open;
}

void WindowFrontEnd::EndFrame(Engine& engine) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    const std::uint64_t submitted = SDL_GetPerformanceCounter();
    backend_->Present(w, h);
    SDL_GL_SwapWindow(window_);
    // Hands the backend the milliseconds spent in presenting and swapping, which includes any
    // blocking on vertical sync.
    backend_->SetDeviceWait(static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - submitted) *
                                               1000.0 / static_cast<double>(SDL_GetPerformanceFrequency())));
    // Read after the swap, so a changed sync setting takes effect from the next one.
    ApplyDisplaySettings(engine);
    // Hold the frame rate to the cap (vertical sync may already do it).
    const DisplaySettings* display = engine.service<DisplaySettings>();
    if (display && display->targetFrameRate > 0) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const double target = 1.0 / display->targetFrameRate;
        for (;;) {
            // Time is counted from BeginFrame, so the frame's own work uses up part of the target.
            // At 60 frames per second the target is 16.67 ms; after 10 ms of work 6.67 ms are left
            // and the delay is 5 ms. A sleep may overrun, so 1 ms is held back, and the last 2 ms
            // are spent in zero-length delays that re-check the clock.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
            double left = target - spent;
            if (left <= 0.0) break;
            if (left > 0.002)
                SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
            else
                SDL_Delay(0);
        }
    }
}

bool WindowFrontEnd::SaveScreenshot(Engine& engine, const std::string& path) {
    Renderer* r = engine.service<Renderer>();
    return r && r->SaveScreenshot(path);
}

void WindowFrontEnd::Shutdown(Engine& engine) {
    // The order matters: the backend must release its OpenGL objects while the context still
    // exists, and the context goes before its window. Each pointer is tested, so this also copes
    // with a Start that stopped halfway, and clearing them prevents a second release.
    if (Renderer* r = engine.service<Renderer>()) r->LogSummary();
    if (backend_) backend_->Release();
    // The renderer service stays (components may still ask for it); its device is now inert.
    backend_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

}  // namespace narik
