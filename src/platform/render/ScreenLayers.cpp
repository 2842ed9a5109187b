#include "platform/render/ScreenLayers.h"

#include <algorithm>

namespace narik {

namespace {

bool SameClip(const ScissorRect& a, const ScissorRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool Valid(const DrawList2D& list, std::uint32_t firstIndex) {
    const std::size_t n = list.vertices.size();
    return list.indices[firstIndex] < n && list.indices[firstIndex + 1] < n &&
           list.indices[firstIndex + 2] < n;
}

// Opaque and untextured: what it leaves on a pixel does not depend on what was there.
bool Solid(const DrawList2D& list, const DrawCommand2D& c, std::uint32_t firstIndex) {
    for (std::uint32_t i = firstIndex; i < firstIndex + 3; ++i) {
        const Vertex2D& v = list.vertices[list.indices[i]];
        // The screen shader takes the texel as white below -1 (see ScreenBatching.h).
        if (v.color.a < 1.f || (c.texture.id != 0 && v.uv.x >= -1.f)) return false;
    }
    return true;
}

void PushTriangle(const DrawList2D& list, std::uint32_t firstIndex, float depth,
                  std::vector<LayeredVertex>& to) {
    for (std::uint32_t i = firstIndex; i < firstIndex + 3; ++i) {
        const Vertex2D& v = list.vertices[list.indices[i]];
        to.push_back({v.position.x, v.position.y, depth, v.uv.x, v.uv.y, v.color});
    }
}

}  // namespace

void ScreenLayers::Build(const DrawList2D& list) {
    vertices_.clear();
    blendedVertices_.clear();
    solid_.clear();
    blended_.clear();
    lastBlended_ = nullptr;
    std::size_t triangles = 0;
    for (const DrawCommand2D& c : list.commands)
        if (c.firstIndex + c.indexCount <= list.indices.size()) triangles += c.indexCount / 3;
    // Later triangles lie nearer; the cleared depth (1) is behind them all.
    const float step = 1.f / static_cast<float>(triangles + 1);
    struct SolidTriangle {
        const DrawCommand2D* command;
        std::uint32_t firstIndex;
        float depth;
    };
    std::vector<SolidTriangle> solids;
    std::size_t k = 0;
    for (const DrawCommand2D& c : list.commands) {
        if (c.firstIndex + c.indexCount > list.indices.size()) continue;
        for (std::uint32_t i = c.firstIndex; i + 3 <= c.firstIndex + c.indexCount; i += 3) {
            const float depth = 1.f - static_cast<float>(++k) * step;
            if (!Valid(list, i)) continue;
            if (Solid(list, c, i))
                solids.push_back({&c, i, depth});
            else
                AddBlended(list, c, i, depth);
        }
    }
    // Their depths decide what shows, so any order draws the same picture: one draw for each
    // clip, and topmost first within it, so the ones it hides fail the depth test before shading.
    std::vector<ScissorRect> clips;
    for (auto it = solids.rbegin(); it != solids.rend(); ++it)
        if (std::none_of(clips.begin(), clips.end(),
                         [&](const ScissorRect& c) { return SameClip(c, it->command->clip); }))
            clips.push_back(it->command->clip);
    for (const ScissorRect& clip : clips)
        for (auto it = solids.rbegin(); it != solids.rend(); ++it)
            if (SameClip(clip, it->command->clip)) AddSolid(list, *it->command, it->firstIndex, it->depth);
    const auto shift = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), blendedVertices_.begin(), blendedVertices_.end());
    for (LayeredRun& run : blended_) run.firstVertex += shift;
}

void ScreenLayers::AddSolid(const DrawList2D& list, const DrawCommand2D& c, std::uint32_t firstIndex,
                            float depth) {
    // Solid triangles need no texture, so only a change of clip starts another draw.
    if (solid_.empty() || !SameClip(solid_.back().clip, c.clip)) {
        LayeredRun run;
        run.clip = c.clip;
        run.firstVertex = static_cast<std::uint32_t>(vertices_.size());
        solid_.push_back(run);
    }
    PushTriangle(list, firstIndex, depth, vertices_);
    solid_.back().vertexCount += 3;
}

void ScreenLayers::AddBlended(const DrawList2D& list, const DrawCommand2D& c, std::uint32_t firstIndex,
                              float depth) {
    // A joined command stays one draw: the solid triangles taken out of it leave no gap here.
    if (blended_.empty() || lastBlended_ != &c) {
        blended_.push_back(
            {c.texture, c.alphaTexture, c.clip, static_cast<std::uint32_t>(blendedVertices_.size()), 0});
        lastBlended_ = &c;
    }
    PushTriangle(list, firstIndex, depth, blendedVertices_);
    blended_.back().vertexCount += 3;
}

}  // namespace narik
