#pragma once

#include <string>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace narik {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class TextOverflow { Wrap, Overflow };

// A text label in UTF-8. Sizes are em sizes in reference units.
class Text : public Graphic {
  public:
    std::string text;
    FontStyle fontStyle = FontStyle::Normal;
    const Font* font = nullptr;  // null: the game's family in `fontStyle`
    float fontSize = 32.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    TextOverflow horizontalOverflow = TextOverflow::Wrap;
    float lineSpacing = 1.f;

    // The width the text needs on one line per paragraph (no wrapping), and the height it needs
    // wrapped at the rectangle's current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // The lines as drawn (wrapped at `width` when wrapping; <= 0 = the rectangle's width).
    const TextLayout& Layout(float width = -1.f) const;

    void Populate(UiMeshBuilder& mesh, const UiDrawContext& ctx) override;

    // The top-left of the first line's box in own space, for the given rectangle and layout.
    Vec2 BlockOrigin(const UiRect& r, const TextLayout& layout, int line) const;

  private:
    const FontLibrary& fonts() const;
    const Font* primaryFont() const;

    mutable TextLayout cached_;
    mutable std::string cachedText_;
    mutable float cachedSize_ = -1, cachedWrap_ = -2, cachedSpacing_ = -1;
    mutable const Font* cachedFont_ = nullptr;
};

}  // namespace narik
