/*
 * Stands in for a device without drawing: sizes_ maps each live texture id to its size, and render
 * targets are entries in the same map, so DestroyTexture releases both.
 */
#include "platform/render/NullRenderBackend.h"

#include <algorithm>

namespace narik {

TextureHandle NullRenderBackend::CreateTexture(int width, int height, TextureFormat, const std::uint8_t*,
                                               bool) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Ids count up from 1, leaving 0 for a texture that has not been allocated, as RenderTexture
    // expects.
    std::uint32_t id = nextId_++;
    sizes_[id] = {width, height};
    return {id, width, height};
}

void NullRenderBackend::UpdateTexture(TextureHandle, int, int, int, int, const std::uint8_t*) {}

void NullRenderBackend::DestroyTexture(TextureHandle texture) { sizes_.erase(texture.id); }

std::uint32_t NullRenderBackend::CreateRenderTarget(int width, int height) {
    return CreateTexture(width, height, TextureFormat::RGBA8, nullptr, true).id;
}

void NullRenderBackend::ResizeRenderTarget(std::uint32_t id, int width, int height) {
    // An unknown id is ignored, not added.
    if (auto it = sizes_.find(id); it != sizes_.end()) it->second = {width, height};
}

void NullRenderBackend::RenderFrame(const FrameData&, int, int) { ++frames_; }

}  // namespace narik
