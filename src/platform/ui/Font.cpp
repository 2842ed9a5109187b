/*
 * Reads a TrueType file into memory and answers metric and bitmap queries from it through
 * stb_truetype. Load builds the parsed state once, and the const queries then look up the glyph
 * and scale font units to the requested em size on each call. Nothing is cached here; FontAtlas
 * keeps the rasterised results.
 */
#include "platform/ui/Font.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"

// The renderer uses stb_image_write only; the TrueType implementation lives here.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace narik {

struct Font::Impl {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // unchanged for as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
// Ids start at 1, leaving 0 for a Font that Load has not finished. FontAtlas builds its cache keys
// from them.
std::atomic<std::uint32_t> nextFontId{1};
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that does not open gives null without a log line, which lets FontLibrary probe
    // several paths quietly.
    if (!file) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (impl->data.size() < 12 || offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Error("Not a TrueType font: " + path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    std::unique_ptr<Font> font(new Font());
    // Moving the pointer leaves Impl at the same address, so info still points at valid data.
    font->impl_ = std::move(impl);
    font->path_ = path;
    font->id_ = nextFontId++;
    return font;
}

Font::~Font() = default;

bool Font::HasGlyph(char32_t cp) const {
    // Glyph index 0 is TrueType's "missing glyph" entry.
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

float Font::Advance(char32_t cp, float size, char32_t previous) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
    int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    float kern = 0.f;
    if (previous != 0) {
        int prevGlyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(previous));
        kern = static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, prevGlyph, glyph));
    }
    // Advance and kerning are both in font units, so they are added before scaling.
    return (static_cast<float>(advance) + kern) * scale;
}

float Font::Ascent(float size) const {
    return static_cast<float>(impl_->ascent) * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}
float Font::Descent(float size) const {
    return static_cast<float>(impl_->descent) * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}
float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds height: 1900, -500 and a gap of 0 in a 2048-unit
    // em give 2400 units, or 18.75 at size 16.
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) *
           stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

GlyphBitmap Font::Rasterize(char32_t cp, int pixelSize) const {
    GlyphBitmap out;
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
    int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.offsetX = x0;
    out.offsetY = y0;
    // Glyphs without ink, such as a space, come back empty with zero offsets; their width is still
    // available from Advance.
    if (out.width <= 0 || out.height <= 0) return GlyphBitmap{};
    out.coverage.resize(static_cast<std::size_t>(out.width * out.height));
    stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, scale, scale,
                          glyph);
    return out;
}

}  // namespace narik
