/*
 * Formats the render counters as four lines of text and turns them into coloured quads on a dark
 * panel, all drawn by one untextured command. The panel's indices go in first, so the letters come
 * after it and blend on top.
 */
#include "platform/render/StatsOverlay.h"

#include <cstdio>
#include <vector>

#include "platform/render/Renderer.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_easy_font.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace narik {

namespace {

void AddRect(DrawList2D& out, float x, float y, float w, float h, Color c) {
    // Indices count from the vertices already in the list: with 4 present, the rectangle uses 4,
    // 5, 6 and 4, 6, 7.
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back({{x, y}, {0, 0}, c});
    out.vertices.push_back({{x + w, y}, {0, 0}, c});
    out.vertices.push_back({{x + w, y + h}, {0, 0}, c});
    out.vertices.push_back({{x, y + h}, {0, 0}, c});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void BuildStatsOverlay(const RenderStats& stats, DrawList2D& out, float scale) {
    out.Clear();
    if (scale < 1.f) scale = 1.f;
    const float size = 2.f * scale;
    char text[256];
    // Longer text is cut at 255 characters and still terminated.
    std::snprintf(text, sizeof text,
                  "%.0f fps  %.2f ms\ndraw calls %d (+%d screen)\ntriangles %lld\nviews %d  visible %d",
                  static_cast<double>(stats.framesPerSecond()), static_cast<double>(stats.frameMilliseconds),
                  stats.drawCalls, stats.screenDrawCalls, static_cast<long long>(stats.triangles),
                  stats.views, stats.visibleRenderers);
    // Each quad takes four vertices of 16 bytes, so this holds 1000 quads; stb_easy_font drops the
    // text that does not fit.
    std::vector<char> buffer(64000);
    unsigned char white[4] = {255, 255, 255, 255};
    int quads = stb_easy_font_print(0, 0, text, white, buffer.data(), static_cast<int>(buffer.size()));
    float width = static_cast<float>(stb_easy_font_width(text)) * size;
    float height = static_cast<float>(stb_easy_font_height(text)) * size;
    const float pad = 6.f * scale;
    AddRect(out, 0, 0, width + 2 * pad, height + 2 * pad, Color{0.f, 0.f, 0.f, 0.6f});
    // Must match the layout stb_easy_font writes, three floats and then four colour bytes, because
    // the buffer is read through this type.
    struct EasyVertex {
        float x, y, z;
        unsigned char c[4];
    };
    const auto* v = reinterpret_cast<const EasyVertex*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
        auto base = static_cast<std::uint32_t>(out.vertices.size());
        // Quad 2 starts at vertex 8. Its position is scaled and moved inside the padding; the
        // colour bytes from the font are not used.
        for (int k = 0; k < 4; ++k) {
            const EasyVertex& e = v[q * 4 + k];
            out.vertices.push_back(
                {{pad + e.x * size, pad + e.y * size}, {0, 0}, Color{1.f, 1.f, 0.85f, 1.f}});
        }
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    out.commands.push_back(
        {TextureHandle{}, false, ScissorRect{}, 0, static_cast<std::uint32_t>(out.indices.size())});
}

}  // namespace narik
