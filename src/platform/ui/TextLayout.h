#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace narik {

class Font;
class FontLibrary;

// One placed glyph: its code point, the font that draws it and its pen position on its line.
struct LaidGlyph {
    char32_t codepoint = 0;
    const Font* font = nullptr;
    float x = 0;  // from the start of the line
    float advance = 0;
    std::size_t byte = 0;  // where it starts in the text
    int line = 0;
};

struct LaidLine {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    float width = 0;  // without trailing spaces
};

// Lines and glyph positions of a text at an em size, wrapped at `wrapWidth` (<= 0: no wrapping).
// Lines break at spaces and line feeds; no-break spaces hold words together; a word longer than
// the line is broken between letters.
struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float lineHeight = 0;  // distance between baselines
    float ascent = 0;
    float width = 0;  // the widest line
    float height() const { return lineHeight * static_cast<float>(lines.size()); }

    static TextLayout Build(std::string_view text, const FontLibrary& fonts, const Font* primary, float size,
                            float wrapWidth, float lineSpacing = 1.f);
    // Pen x of a caret before the glyph starting at `byte` (or after the last one), and its line.
    float CaretX(std::size_t byte, int& line) const;
};

}  // namespace narik
