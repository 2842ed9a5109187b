/*
 * Turns UTF-8 text into positioned glyphs grouped in lines. Build first decodes the text and gives
 * each character a font and an advance, then walks the result word by word, starting lines at line
 * feeds and where a word would pass the wrap width. CaretX reads the finished glyphs to find a
 * caret's place.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Utf8.h"

namespace narik {

namespace {
struct Shaped {
    char32_t cp;
    const Font* font;
    float advance;
    std::size_t byte;
};

// A glyph's advance without a font (none installed): half an em, so layouts keep their shape.
float AdvanceOf(const Font* font, char32_t cp, float size, char32_t previous) {
    if (!font) return size * 0.5f;
    // A font without a no-break space has it measured as an ordinary space.
    char32_t drawn = cp == utf8::kNoBreakSpace && !font->HasGlyph(cp) ? U' ' : cp;
    return font->Advance(drawn, size, previous);
}

bool IsBreakSpace(char32_t cp) { return cp == U' ' || cp == U'\t'; }
}  // namespace

TextLayout TextLayout::Build(std::string_view text, const FontLibrary& fonts, const Font* primary, float size,
                             float wrapWidth, float lineSpacing) {
    TextLayout out;
    out.lineHeight = (primary ? primary->LineHeight(size) : size * 1.2f) * lineSpacing;
    out.ascent = primary ? primary->Ascent(size) : size * 0.9f;

    // Shape into runs: words, break spaces and line feeds.
    std::vector<Shaped> shaped;
    const Font* previousFont = nullptr;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t at = i;
        char32_t cp = utf8::Next(text, i);
        // Dropping carriage returns makes CR LF count as one line break.
        if (cp == U'\r') continue;
        const Font* font = cp == U'\n' ? primary : fonts.FontFor(primary, cp);
        // Kerning applies only between neighbours from the same font.
        char32_t kernWith = font == previousFont ? previous : 0;
        float advance = cp == U'\n' ? 0.f : AdvanceOf(font, cp, size, kernWith);
        shaped.push_back({cp, font, advance, at});
        previousFont = font;
        previous = cp;
    }

    auto newLine = [&out]() {
        LaidLine line;
        line.firstGlyph = out.glyphs.size();
        out.lines.push_back(line);
    };
    // There is at least one line, so empty text still has the height of one.
    newLine();
    float x = 0.f;
    auto place = [&](const Shaped& g) {
        LaidGlyph lg{g.cp, g.font, x, g.advance, g.byte, static_cast<int>(out.lines.size()) - 1};
        out.glyphs.push_back(lg);
        out.lines.back().glyphCount++;
        x += g.advance;
        // A space moves the pen without widening the line.
        if (!IsBreakSpace(g.cp)) out.lines.back().width = x;
    };
    bool wrap = wrapWidth > 0.f;
    for (std::size_t i = 0; i < shaped.size();) {
        const Shaped& g = shaped[i];
        if (g.cp == U'\n') {
            // The line feed belongs to the line it ends, and a final one leaves an empty line
            // after it.
            place(g);
            newLine();
            x = 0.f;
            ++i;
            continue;
        }
        if (IsBreakSpace(g.cp)) {
            place(g);  // spaces may hang past the edge; they never start a line's width
            ++i;
            continue;
        }
        // A word: everything up to the next break space or line feed.
        std::size_t end = i;
        float wordWidth = 0.f;
        while (end < shaped.size() && shaped[end].cp != U'\n' && !IsBreakSpace(shaped[end].cp))
            wordWidth += shaped[end++].advance;
        bool lineHasText = out.lines.back().glyphCount > 0;
        // With a wrap width of 100 and the pen at 60, a word of 50 would end at 110 and moves
        // down. A line without glyphs is kept, so a long first word leaves no blank line above it.
        if (wrap && lineHasText && x + wordWidth > wrapWidth + 0.01f) {
            newLine();
            x = 0.f;
        }
        for (std::size_t k = i; k < end; ++k) {
            // Breaks inside words too long for any line: at width 100 with advances of 30, the
            // fourth letter would reach 120 and starts a new line. Requiring x > 0 lets a letter
            // wider than the line stand alone instead of adding empty lines.
            if (wrap && x > 0.f && x + shaped[k].advance > wrapWidth + 0.01f && wordWidth > wrapWidth) {
                newLine();
                x = 0.f;
            }
            place(shaped[k]);
        }
        i = end;
    }
    for (const LaidLine& l : out.lines) out.width = std::max(out.width, l.width);
    return out;
}

float TextLayout::CaretX(std::size_t byte, int& line) const {
    for (const LaidGlyph& g : glyphs) {
        // Glyphs are stored in text order, so the first at or past the byte is the one the caret
        // precedes.
        if (g.byte >= byte) {
            line = g.line;
            return g.x;
        }
    }
    if (glyphs.empty()) {
        line = 0;
        return 0.f;
    }
    const LaidGlyph& last = glyphs.back();
    if (last.codepoint == U'\n') {
        // After a closing line feed the caret sits at the start of the empty line below.
        line = last.line + 1;
        return 0.f;
    }
    line = last.line;
    return last.x + last.advance;
}

}  // namespace narik
