#pragma once

#include <unordered_map>

#include "platform/render/RenderBackend.h"

namespace narik {

// The headless device: textures are handles with sizes, frames go nowhere. With `collect` set
// (tests) the renderer still builds every view, so culling and batching can be checked.
class NullRenderBackend : public RenderBackend {
  public:
    explicit NullRenderBackend(bool collect = false) : collect_(collect) {}

    bool drawsFrames() const override { return collect_; }
    TextureHandle CreateTexture(int width, int height, TextureFormat format, const std::uint8_t* pixels,
                                bool smooth) override;
    void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels) override;
    void DestroyTexture(TextureHandle texture) override;
    std::uint32_t CreateRenderTarget(int width, int height) override;
    void ResizeRenderTarget(std::uint32_t id, int width, int height) override;
    void RenderFrame(const FrameData& frame, int screenWidth, int screenHeight) override;
    void DrawScreen(const ScreenLayers&, int, int) override {}
    bool ReadFrame(std::vector<std::uint8_t>&, int&, int&) override { return false; }

    std::size_t liveTextures() const { return sizes_.size(); }
    int framesRendered() const { return frames_; }

  private:
    bool collect_;
    std::uint32_t nextId_ = 1;
    std::unordered_map<std::uint32_t, std::pair<int, int>> sizes_;
    int frames_ = 0;
};

}  // namespace narik
