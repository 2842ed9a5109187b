#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFigures.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ScreenLayers.h"

namespace narik {

class Engine;
class RenderTexture;
class RenderWorld;

struct RenderStats {
    int drawCalls = 0;  // 3D and screen draws of the last frame, shadow pass included
    std::int64_t triangles = 0;
    int views = 0;
    int visibleRenderers = 0;
    int shadowCasters = 0;
    int shadowDrawCalls = 0;
    int screenDrawCalls = 0;
    std::int64_t screenTriangles = 0;
    float frameMilliseconds = 0.f;  // smoothed real frame time
    float framesPerSecond() const { return frameMilliseconds > 0.f ? 1000.f / frameMilliseconds : 0.f; }
};

// The renderer (a service): every frame at FrameStage::Render it gathers the cameras, culls the
// renderers each camera can see (layers and view volume), groups equal mesh + material pairs into
// instanced draws, picks the sun and the nearest local lights, and hands the frame to its back end.
// At FrameStage::EndOfFrame it draws the screen's DrawList2D over the scene and then CLEARS it: a
// producer appends its widgets every frame, at any point up to and including FrameStage::Render.
class Renderer {
  public:
    Renderer(Engine& engine, std::shared_ptr<RenderBackend> backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void RenderScene();
    void PresentScreen();

    const RenderStats& stats() const { return stats_; }
    // Every drawn frame of the run from the second on (the first uploads every mesh).
    const RenderFigures& figures() const { return figures_; }
    const FrameData& frame() const { return frame_; }
    RenderBackend& backend() { return *backend_; }
    // False headless: nothing is drawn, so scenes need not keep what only drawing uses.
    bool drawsFrames() const { return backend_->drawsFrames(); }

    // One log line: frames drawn, average frame time, draw calls and triangles per frame.
    void LogSummary() const;

    // Gives a render texture its image on the device.
    void AllocateTarget(RenderTexture& texture);
    // Writes the last finished frame as a PNG; false when there is none or the file fails.
    bool SaveScreenshot(const std::string& path);

  private:
    const struct RenderSettings& Settings() const;
    void BuildLighting(const Vec3& viewerPosition);
    void BuildView(const class Camera& camera, bool receiveShadows);
    void BuildShadow(const class Camera& camera);
    void AppendLines(ViewData& view, const class Camera& camera) const;
    void AppendRain(ViewData& view) const;
    void EnsureTarget(RenderTexture& texture);
    void CountLastFrame(float frameSeconds);

    Engine& engine_;
    std::shared_ptr<RenderBackend> backend_;
    FrameData frame_;
    RenderStats stats_;
    DrawList2D overlay_;
    ScreenLayers screenLayers_;
    std::unordered_map<std::uint32_t, unsigned> targetVersions_;
    RenderFigures figures_;
    double lastProcessCpuMs_ = -1.0;
    struct Candidate;
    std::vector<Candidate> scratch_;
};

// Provides the renderer and the services around it (Screen, DisplaySettings, RenderSettings,
// DrawList2D, TextureStore) and hooks it into the frame.
void InstallRenderer(Engine& engine, std::shared_ptr<RenderBackend> backend);
// The headless renderer: same services, nothing drawn.
void InstallNullRenderer(Engine& engine);

}  // namespace narik
