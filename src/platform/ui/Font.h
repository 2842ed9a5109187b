#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace narik {

// The shape of one glyph rasterised at a pixel size: coverage bytes, row 0 at the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;  // from the pen position to the bitmap's left edge, pixels
    int offsetY = 0;  // from the baseline to the bitmap's top edge, pixels, y down
    std::vector<std::uint8_t> coverage;
};

// A TrueType font read from a file (stb_truetype on the CPU): metrics for laying text out, and
// glyph bitmaps for the atlas. Sizes are em sizes in any unit; metrics scale linearly with them.
class Font {
  public:
    // Null (with a logged error) when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    std::uint32_t id() const { return id_; }
    bool HasGlyph(char32_t codepoint) const;
    // Advance of a code point at em size `size`, including kerning after `previous` (0 for none).
    float Advance(char32_t codepoint, float size, char32_t previous = 0) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    GlyphBitmap Rasterize(char32_t codepoint, int pixelSize) const;

  private:
    struct Impl;
    Font() = default;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::uint32_t id_ = 0;
};

}  // namespace narik
