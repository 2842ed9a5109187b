#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ScreenLayers.h"

namespace narik {

// The device side of the renderer: the GPU in a window, nothing headless. The Renderer decides
// what is drawn (culling, batching, lights); a back end only carries it out.
class RenderBackend : public TextureStore {
  public:
    // False for the headless device: the renderer then skips building views altogether.
    virtual bool drawsFrames() const = 0;
    // A colour image with depth that a camera draws into; returns its texture id.
    virtual std::uint32_t CreateRenderTarget(int width, int height) = 0;
    virtual void ResizeRenderTarget(std::uint32_t id, int width, int height) = 0;
    virtual void RenderFrame(const FrameData& frame, int screenWidth, int screenHeight) = 0;
    // The screen's triangles over the frame (see ScreenLayers): the solid ones, then the blended.
    virtual void DrawScreen(const ScreenLayers& layers, int screenWidth, int screenHeight) = 0;
    // The last finished frame as RGBA rows from the top; false when there is none.
    virtual bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    // The device's own time for the latest frame it has finished measuring, in milliseconds;
    // negative when it cannot tell.
    virtual float gpuMilliseconds() const { return -1.f; }
};

}  // namespace narik
