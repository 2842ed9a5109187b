/*
 * Carries looks from one part to another by matching joint names.
 */
#include "platform/render/SkinnedMeshPart.h"

#include "platform/render/MeshRenderer.h"

namespace narik {

void SkinnedMeshPart::CopyAppearanceFrom(const SkinnedMeshPart& option) {
    // Joints with no renderer on either side are skipped.
    for (Piece& piece : pieces)
        if (const MeshRenderer* look = option.PieceOn(piece.joint); look && piece.renderer)
            piece.renderer->CopyAppearanceFrom(*look);
}

const MeshRenderer* SkinnedMeshPart::PieceOn(std::string_view joint) const {
    // The first piece with the name wins.
    for (const Piece& piece : pieces)
        if (piece.joint == joint) return piece.renderer;
    return nullptr;
}

}  // namespace narik
