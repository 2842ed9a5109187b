/*
 * Emits one quad over the drawing rectangle, textured with the chosen region.
 */
#include "platform/ui/RawImage.h"

namespace narik {

void RawImage::Populate(UiMeshBuilder& mesh, const UiDrawContext& ctx) {
    mesh.SetState(ctx, texture, false);
    mesh.Quad(ctx.rect, uvRect, drawColor());
}

}  // namespace narik
