#pragma once

#include "platform/render/DrawList2D.h"
#include "platform/ui/Graphic.h"

namespace narik {

// Shows a whole texture (a render target such as the map camera's) on its rectangle.
class RawImage : public Graphic {
  public:
    TextureHandle texture;
    UiRect uvRect{0, 0, 1, 1};  // a negative height flips a texture stored bottom row first

    void Populate(UiMeshBuilder& mesh, const UiDrawContext& ctx) override;
};

}  // namespace narik
