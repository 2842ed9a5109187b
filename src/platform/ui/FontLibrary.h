#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Font.h"

namespace narik {

enum class FontStyle { Normal, Bold };

// The game's fonts: one sans-serif family in two weights and the pictogram font, read from the
// Debian font packages. A glyph missing from a text's font is taken from the next font that has it
// (pictograms, then the other families), so "\uf095 Telepon" shows the phone icon and the word.
class FontLibrary {
  public:
    FontLibrary();  // finds and loads the installed fonts; logs an error when none is found

    const Font* Face(FontStyle style) const;
    const Font* icons() const { return icons_.get(); }
    // `preferred` if it has the glyph, else the first fallback that has it, else `preferred`.
    const Font* FontFor(const Font* preferred, char32_t codepoint) const;
    bool empty() const { return !regular_; }

  private:
    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
    std::unique_ptr<Font> icons_;
    std::vector<std::unique_ptr<Font>> fallbacks_;
};

}  // namespace narik
