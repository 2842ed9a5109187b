#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace narik {

class MeshRenderer;

// One part of a jointed figure's skin (its shirt, its trousers, its shoes): a renderer on each joint
// the part covers, known by the joint's name. On the figure the renderers are the figure's own; as a
// clothing option they are the option's, under a hidden holder. Wearing an option takes, joint by
// joint, the option's mesh and copies of its materials.
class SkinnedMeshPart : public Component {
  public:
    struct Piece {
        std::string joint;
        MeshRenderer* renderer = nullptr;
    };
    std::vector<Piece> pieces;

    // Every piece of this part whose joint `option` also covers takes that joint's look; the others
    // keep theirs.
    void CopyAppearanceFrom(const SkinnedMeshPart& option);
    // The renderer on `joint`, or null when the part does not cover it.
    const MeshRenderer* PieceOn(std::string_view joint) const;
};

}  // namespace narik
