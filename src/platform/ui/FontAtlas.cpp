/*
 * Caches rasterised glyphs in one square CPU image and mirrors it to a texture. Get fills the
 * image and widens a range of dirty rows; Upload later sends that range and clears it. Call Upload
 * after the frame's Get calls, and compare generation around them, because a Get that runs out of
 * room discards the earlier placements.
 */
#include "platform/ui/FontAtlas.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace narik {

namespace {
constexpr int kPadding = 1;
// Packs the font id from bit 40 up, the low 12 bits of the pixel size at bit 28 and the code point
// below that, so the fields cannot overlap.
std::uint64_t KeyOf(const Font& font, char32_t cp, int px) {
    return (static_cast<std::uint64_t>(font.id()) << 40) | (static_cast<std::uint64_t>(px & 0xFFF) << 28) |
           (static_cast<std::uint64_t>(cp) & 0xFFFFFFF);
}
}  // namespace

FontAtlas::FontAtlas() : pixels_(static_cast<std::size_t>(kSize * kSize), 0) {}

void FontAtlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    // The whole image changed, including cleared areas outside the dirty rows, so the next Upload
    // must send everything.
    fullUpload_ = true;
    ++generation_;
}

bool FontAtlas::Allocate(int w, int h, int& x, int& y) {
    if (w + kPadding > kSize || h + kPadding > kSize) return false;
    // Starts a new shelf below the tallest glyph of the current one. At shelfX_ 1000 a 30-wide
    // glyph needs 1031 columns, so it moves to column 0.
    if (shelfX_ + w + kPadding > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

FontAtlas::Glyph FontAtlas::Get(const Font& font, char32_t cp, int px) {
    std::uint64_t key = KeyOf(font, cp, px);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphBitmap bmp = font.Rasterize(cp, px);
    Glyph g;
    g.width = bmp.width;
    g.height = bmp.height;
    g.offsetX = bmp.offsetX;
    g.offsetY = bmp.offsetY;
    // Glyphs without ink take no atlas space but are still cached, which avoids rasterising them
    // again.
    if (bmp.width > 0 && bmp.height > 0) {
        int x = 0, y = 0;
        if (!Allocate(bmp.width, bmp.height, x, y)) {
            Reset();
            if (!Allocate(bmp.width, bmp.height, x, y))
                return glyphs_[key] = Glyph{};  // larger than the atlas
        }
        for (int row = 0; row < bmp.height; ++row)
            std::copy_n(bmp.coverage.begin() + row * bmp.width, bmp.width,
                        pixels_.begin() + (y + row) * kSize + x);
        dirtyY0_ = std::min(dirtyY0_, y);
        dirtyY1_ = std::max(dirtyY1_, y + bmp.height);
        const float inv = 1.f / static_cast<float>(kSize);
        g.u0 = static_cast<float>(x) * inv;
        g.v0 = static_cast<float>(y) * inv;
        g.u1 = static_cast<float>(x + bmp.width) * inv;
        g.v1 = static_cast<float>(y + bmp.height) * inv;
    }
    return glyphs_[key] = g;
}

void FontAtlas::Upload(TextureStore& store) {
    // A new texture is created from the full image, so pending changes are already in it and the
    // dirty range returns to its empty state, top kSize and bottom 0.
    if (&store != store_ || texture_.id == 0) {
        store_ = &store;
        texture_ = store.CreateTexture(kSize, kSize, TextureFormat::R8, pixels_.data(), true);
        fullUpload_ = false;
        dirtyY0_ = kSize;
        dirtyY1_ = 0;
        return;
    }
    if (fullUpload_) {
        store.UpdateTexture(texture_, 0, 0, kSize, kSize, pixels_.data());
    } else if (dirtyY1_ > dirtyY0_) {
        store.UpdateTexture(texture_, 0, dirtyY0_, kSize, dirtyY1_ - dirtyY0_,
                            pixels_.data() + static_cast<std::size_t>(dirtyY0_) * kSize);
    }
    fullUpload_ = false;
    dirtyY0_ = kSize;
    dirtyY1_ = 0;
}

}  // namespace narik
