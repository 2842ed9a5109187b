/*
 * Lays out a string and emits one textured quad for each visible glyph. Layout caches the lines
 * and rebuilds them when the text, size, wrap width, font or spacing differs; Populate then places
 * each line by the alignment and draws from the atlas in the drawing context.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace narik {

const FontLibrary& Text::fonts() const { return UiSystem::Ensure(engine()).fonts(); }

const Font* Text::primaryFont() const { return font ? font : fonts().Face(fontStyle); }

// The returned reference points at the cache, so a later call with other inputs overwrites what it
// shows.
const TextLayout& Text::Layout(float width) const {
    if (width <= 0.f) {
        RectTransform* rt = rectTransform();
        width = rt ? rt->rect().width : 0.f;
    }
    // Build takes a width of 0 as no wrapping, so a collapsed rectangle passes a tiny positive
    // width instead.
    float wrap = horizontalOverflow == TextOverflow::Wrap ? std::max(width, 0.001f) : 0.f;
    const Font* f = primaryFont();
    if (cachedText_ != text || cachedSize_ != fontSize || cachedWrap_ != wrap || cachedFont_ != f ||
        cachedSpacing_ != lineSpacing) {
        cached_ = TextLayout::Build(text, fonts(), f, fontSize, wrap, lineSpacing);
        cachedText_ = text;
        cachedSize_ = fontSize;
        cachedWrap_ = wrap;
        cachedFont_ = f;
        cachedSpacing_ = lineSpacing;
    }
    return cached_;
}

float Text::preferredWidth() const {
    // Built apart from the cache, which would otherwise be replaced by the unwrapped lines and
    // rebuilt at the next draw.
    return TextLayout::Build(text, fonts(), primaryFont(), fontSize, 0.f, lineSpacing).width;
}

float Text::preferredHeight() const { return Layout().height(); }

Vec2 Text::BlockOrigin(const UiRect& r, const TextLayout& layout, int line) const {
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving column 2
    // and row 1.
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float blockHeight = layout.height();
    // The y axis points up, so the block's top is its highest y and later lines are subtracted
    // from it.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + blockHeight * 0.5f : r.y + blockHeight;
    float lineWidth = line >= 0 && line < static_cast<int>(layout.lines.size())
                          ? layout.lines[static_cast<std::size_t>(line)].width
                          : 0.f;
    float left = column == 0 ? r.x : column == 1 ? r.center().x - lineWidth * 0.5f : r.xMax() - lineWidth;
    return {left, top - layout.lineHeight * static_cast<float>(line)};
}

void Text::Populate(UiMeshBuilder& mesh, const UiDrawContext& ctx) {
    if (text.empty() || !ctx.atlas) return;
    const TextLayout& layout = Layout(ctx.rect.width);
    Color c = drawColor();
    if (c.a <= 0.f) return;
    // Glyphs are rasterised at the size they cover on screen, so they stay crisp at any scale.
    float ppu = ctx.pixelsPerUnit();
    int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * ppu)), 4, 200);
    // Converts atlas pixels back to layout units, so the clamp changes only sharpness, not size:
    // 32 units at 10 pixels each would be 320, is held at 200, and each pixel then covers 0.16
    // units.
    float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    mesh.SetState(ctx, ctx.atlas->texture(), true);
    for (std::size_t li = 0; li < layout.lines.size(); ++li) {
        const LaidLine& line = layout.lines[li];
        Vec2 origin = BlockOrigin(ctx.rect, layout, static_cast<int>(li));
        float baseline = origin.y - layout.ascent;
        for (std::size_t gi = line.firstGlyph; gi < line.firstGlyph + line.glyphCount; ++gi) {
            const LaidGlyph& g = layout.glyphs[gi];
            // Blank characters need no quad; their advance is already part of the following
            // glyphs' x.
            if (!g.font || g.codepoint == U'\n' || g.codepoint == U' ' || g.codepoint == utf8::kNoBreakSpace)
                continue;
            FontAtlas::Glyph glyph = ctx.atlas->Get(*g.font, g.codepoint, pixelSize);
            if (glyph.width == 0) continue;
            float x = origin.x + g.x + static_cast<float>(glyph.offsetX) * unitsPerPixel;
            // A negative offsetY puts the glyph's top above the baseline.
            float top = baseline - static_cast<float>(glyph.offsetY) * unitsPerPixel;
            float w = static_cast<float>(glyph.width) * unitsPerPixel;
            float h = static_cast<float>(glyph.height) * unitsPerPixel;
            mesh.Quad({x, top - h, w, h}, {glyph.u0, glyph.v0, glyph.u1 - glyph.u0, glyph.v1 - glyph.v0}, c);
        }
    }
}

}  // namespace narik
