#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList2D.h"

namespace narik {

class Font;

// Glyphs rasterised on the CPU into one coverage (R8) texture, packed in shelves. The texture is
// created and updated through the renderer's TextureStore; when the atlas fills up it starts over
// (the frame being built then asks again).
class FontAtlas {
  public:
    static constexpr int kSize = 1024;

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0, offsetX = 0, offsetY = 0;
    };

    FontAtlas();
    // The glyph at a pixel size, rasterised on first use.
    Glyph Get(const Font& font, char32_t codepoint, int pixelSize);
    // Sends the changed rows to the store (creating the texture the first time or after the
    // store changed).
    void Upload(TextureStore& store);
    TextureHandle texture() const { return texture_; }
    // Bumps when the atlas started over; glyphs fetched before then are stale.
    unsigned generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

  private:
    void Reset();
    bool Allocate(int w, int h, int& x, int& y);

    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyY0_ = kSize, dirtyY1_ = 0;
    bool fullUpload_ = true;
    TextureHandle texture_;
    TextureStore* store_ = nullptr;
    unsigned generation_ = 0;
};

}  // namespace narik
