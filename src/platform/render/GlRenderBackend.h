#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace narik {

// The OpenGL 3.3 core (or ES 3.0) device. Create it with the context current; it draws every
// frame into its own image (so the last frame can always be read back for a screenshot) and
// Present() copies that image to the window. Release() before the context goes: later calls then
// do nothing.
class GlRenderBackend : public RenderBackend {
  public:
    explicit GlRenderBackend(bool gles = false);
    ~GlRenderBackend() override;

    // Compiles the shaders; false with a reason when the device cannot run them.
    bool Initialise(std::string& error);
    void Release();
    // Copies the finished frame to the window's back buffer.
    void Present(int drawableWidth, int drawableHeight);

    bool drawsFrames() const override;
    TextureHandle CreateTexture(int width, int height, TextureFormat format, const std::uint8_t* pixels,
                                bool smooth) override;
    void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels) override;
    void DestroyTexture(TextureHandle texture) override;
    std::uint32_t CreateRenderTarget(int width, int height) override;
    void ResizeRenderTarget(std::uint32_t id, int width, int height) override;
    void RenderFrame(const FrameData& frame, int screenWidth, int screenHeight) override;
    void DrawScreen(const ScreenLayers& layers, int screenWidth, int screenHeight) override;
    bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    // How long the window waited for the device to finish the frame and show it (measured around
    // the buffer swap: a software renderer draws most of its pixels there).
    void SetDeviceWait(float milliseconds) { deviceWaitMs_ = milliseconds; }
    float gpuMilliseconds() const override { return deviceWaitMs_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float deviceWaitMs_ = -1.f;
};

}  // namespace narik
