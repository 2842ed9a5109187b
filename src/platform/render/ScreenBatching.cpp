/*
 * Makes one pass over the list, growing the last joined command while the next one can share its
 * draw and starting a new one otherwise. Texture coordinates change in place, and the shorter
 * command list replaces the old one at the end.
 */
#include "platform/render/ScreenBatching.h"

#include <vector>

#include "platform/render/DrawList2D.h"

namespace narik {

namespace {

bool SameClip(const ScissorRect& a, const ScissorRect& b) {
    // A rectangle without positive width and height counts as no clip, so two such match wherever
    // they lie.
    const bool aClips = a.width > 0.f && a.height > 0.f, bClips = b.width > 0.f && b.height > 0.f;
    if (aClips != bClips) return false;
    return !aClips || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height);
}

void MarkPlain(DrawList2D& list, const DrawCommand2D& c) {
    for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
        const std::uint32_t v = list.indices[i];
        if (v < list.vertices.size()) list.vertices[v].uv = {kPlainColourUv, kPlainColourUv};
    }
}

}  // namespace

int JoinScreenCommands(DrawList2D& list) {
    std::vector<DrawCommand2D> joined;
    joined.reserve(list.commands.size());
    bool runIsPlain = false;  // every command of the last joined run is plain colour so far
    for (const DrawCommand2D& c : list.commands) {
        if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices.size()) continue;
        const bool plain = c.texture.id == 0;
        // Marked even when it starts a run, since a textured command joining later would bind its
        // texture over these vertices.
        if (plain) MarkPlain(list, c);
        if (!joined.empty()) {
            DrawCommand2D& run = joined.back();
            const bool follows =
                run.firstIndex + run.indexCount == c.firstIndex && SameClip(run.clip, c.clip);
            const bool fits =
                plain || runIsPlain || (run.texture.id == c.texture.id && run.alphaTexture == c.alphaTexture);
            if (follows && fits) {
                run.indexCount += c.indexCount;
                // The first textured command gives a plain run its texture: ids 0, 5, 0, 7 in a
                // row become two draws, with 5 and 7.
                if (!plain && runIsPlain) {
                    run.texture = c.texture;
                    run.alphaTexture = c.alphaTexture;
                    runIsPlain = false;
                }
                continue;
            }
        }
        joined.push_back(c);
        runIsPlain = plain;
    }
    list.commands = std::move(joined);
    return static_cast<int>(list.commands.size());
}

}  // namespace narik
