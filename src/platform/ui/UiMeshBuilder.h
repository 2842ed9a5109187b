#pragma once

#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/ui/UiRect.h"

namespace narik {

class FontAtlas;
class FontLibrary;

// Where and how a graphic is drawn this frame: its rectangle in its own space, the pose to the
// screen, the clip of the masks above it, and the shared font resources.
struct UiDrawContext {
    UiRect rect;
    Affine2D toScreen;
    UiRect clip;  // screen pixels, y up; width 0 = none
    bool clipped = false;
    float screenHeight = 1080.f;
    FontAtlas* atlas = nullptr;  // null without a texture store: texts measure but draw no glyphs
    const FontLibrary* fonts = nullptr;
    float pixelsPerUnit() const { return toScreen.Scale(); }
};

// Writes a graphic's triangles into the frame's screen draw list. Shapes are given in the
// graphic's own space (y up) and land in screen pixels with the origin top-left, as the renderer
// wants; consecutive shapes with the same texture and clip share one draw command.
class UiMeshBuilder {
  public:
    UiMeshBuilder(DrawList2D& list, float screenHeight) : list_(list), screenHeight_(screenHeight) {}

    void SetState(const UiDrawContext& ctx, TextureHandle texture, bool alphaTexture);

    // A rectangle with texture coordinates (v down: uv.y is the top edge).
    void Quad(const UiRect& r, const UiRect& uv, Color color);
    // A filled convex polygon (counter-clockwise) as triangles from `center`, texture coordinates
    // mapped from `frame`; an open fan (a pie slice) does not join the last point to the first.
    void Fan(const std::vector<Vec2>& points, Vec2 center, const UiRect& frame, const UiRect& uv, Color color,
             bool closed = true);
    // The rounded rectangle RoundedRect(r, radius) outlines, filled: a fan in each corner and
    // straight-edged quads between them, rather than slivers from the middle that a software
    // renderer shades block by block along every one of their edges.
    void RoundedFill(const UiRect& r, float radius, const UiRect& frame, const UiRect& uv, Color color);
    // A band between two rings of the same length, colours blended across it (soft edges).
    void Ring(const std::vector<Vec2>& inner, const std::vector<Vec2>& outer, const UiRect& frame,
              const UiRect& uv, Color innerColor, Color outerColor);

    // Rounded-rectangle outline points, counter-clockwise, a fixed count for any radius.
    static std::vector<Vec2> RoundedRect(const UiRect& r, float radius);
    static constexpr int kCornerSegments = 8;

  private:
    std::uint32_t Vertex(Vec2 local, const UiRect& frame, const UiRect& uv, Color color);
    void Index(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    DrawList2D& list_;
    float screenHeight_;
    Affine2D toScreen_;
    DrawCommand2D state_;
};

Color Multiply(Color a, Color b);

}  // namespace narik
