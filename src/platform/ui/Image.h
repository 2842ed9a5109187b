#pragma once

#include "platform/render/DrawList2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

namespace narik {

// A picture in a texture: the whole texture or a part of it (uv with y down from the top edge).
struct Sprite {
    TextureHandle texture;  // id 0: plain colour
    UiRect uv{0, 0, 1, 1};
    bool operator==(const Sprite&) const = default;
};

// A soft drop shadow under a card.
struct UiShadow {
    bool enabled = false;
    Color color{0, 0, 0, 0.28f};
    Vec2 offset{0, -6};   // reference units, y up
    float softness = 18;  // width of the fade, reference units
};

// A coloured rectangle, optionally showing a sprite, with rounded corners, a soft shadow and
// partial fills for bars and gauges.
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    float cornerRadius = 0.f;  // reference units
    UiShadow shadow;

    void Populate(UiMeshBuilder& mesh, const UiDrawContext& ctx) override;

  private:
    void DrawRadial(UiMeshBuilder& mesh, const UiRect& r, const std::vector<Vec2>& outline, Color c) const;
};

}  // namespace narik
