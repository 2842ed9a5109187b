#pragma once

#include <functional>
#include <memory>

#include "platform/render/DrawList2D.h"

namespace narik {

class Engine;

// An image a camera draws into (the map). Its texture() is a TextureHandle that screen images
// show like any other texture, upright (row 0 at the top, as uploaded textures). Create it with
// Create(engine, ...) so the renderer backs it; the handle keeps its id across SetSize.
class RenderTexture {
  public:
    RenderTexture(int width, int height) { SetSize(width, height); }
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static std::shared_ptr<RenderTexture> Create(Engine& engine, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below 1 become 1; the renderer resizes its image before the next draw.
    void SetSize(int width, int height);
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

    TextureHandle texture() const { return {id_, width_, height_}; }

    // For the renderer: the texture id it allocated, and how to free it.
    std::uint32_t id() const { return id_; }
    void Bind(std::uint32_t id, std::function<void(std::uint32_t)> release);
    unsigned version() const { return version_; }

  private:
    int width_ = 1;
    int height_ = 1;
    std::uint32_t id_ = 0;
    unsigned version_ = 0;
    std::function<void(std::uint32_t)> release_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace narik
