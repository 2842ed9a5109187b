/*
 * Loads the installed fonts once at construction and picks a font for each code point. Face gives
 * the starting font for a style, and FontFor then walks the alternatives when that font lacks a
 * glyph. The library owns the fonts, so the returned raw pointers are valid only while it lives.
 */
#include "platform/ui/FontLibrary.h"

#include <initializer_list>

#include "platform/engine/Log.h"

namespace narik {

namespace {
std::unique_ptr<Font> LoadFirst(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (auto font = Font::Load(p)) return font;
    return nullptr;
}

constexpr const char* kNotoRegular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kNotoBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
constexpr const char* kDejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

FontLibrary::FontLibrary() {
    regular_ = LoadFirst({kNotoRegular, kDejaVuRegular});
    bold_ = LoadFirst({kNotoBold, kDejaVuBold});
    icons_ = LoadFirst({"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
                        "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf"});
    // DejaVu becomes a fallback only when it is not already the regular face, which would make the
    // second lookup pointless.
    if (auto dejavu = Font::Load(kDejaVuRegular); dejavu && (!regular_ || regular_->path() != kDejaVuRegular))
        fallbacks_.push_back(std::move(dejavu));
    if (!regular_)
        Log::Error("No text font found (install fonts-noto-core or fonts-dejavu-core); texts stay blank");
    if (!icons_) Log::Warning("No pictogram font found (install fonts-font-awesome)");
}

const Font* FontLibrary::Face(FontStyle style) const {
    // Without a bold font, bold text uses the regular face; the result is null if that is absent
    // too.
    if (style == FontStyle::Bold && bold_) return bold_.get();
    return regular_.get();
}

const Font* FontLibrary::FontFor(const Font* preferred, char32_t cp) const {
    if (preferred && preferred->HasGlyph(cp)) return preferred;
    if (icons_ && icons_->HasGlyph(cp)) return icons_.get();
    for (auto& f : fallbacks_)
        if (f->HasGlyph(cp)) return f.get();
    if (regular_ && regular_.get() != preferred && regular_->HasGlyph(cp)) return regular_.get();
    // No font has the glyph, so the caller gets its own font back, possibly null.
    return preferred;
}

}  // namespace narik
