/*
 * Keeps the size of a camera's image and the device texture behind it: SetSize only records the
 * size and raises version_, which the renderer compares before drawing, while Bind stores the id
 * and its release function.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

namespace narik {

RenderTexture::~RenderTexture() {
    if (release_ && id_ != 0) release_(id_);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(Engine& engine, int width, int height) {
    auto texture = std::make_shared<RenderTexture>(width, height);
    if (Renderer* renderer = engine.service<Renderer>()) renderer->AllocateTarget(*texture);
    return texture;
}

void RenderTexture::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++version_;
}

void RenderTexture::Bind(std::uint32_t id, std::function<void(std::uint32_t)> release) {
    // Free the earlier image before its id is overwritten.
    if (release_ && id_ != 0) release_(id_);
    id_ = id;
    release_ = std::move(release);
}

}  // namespace narik
