#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace narik {

// What the sun's shadow map was last drawn with: its view, its size and every caster's mesh, part
// and placement. A still scene (the menu's corner of the street) then keeps its map instead of
// drawing millions of texels again each frame for the same picture.
class ShadowMapContent {
  public:
    // True when the frame's shadow map differs from the last one recorded; records it then.
    bool Changed(const FrameData& frame);
    // The map no longer holds what was recorded (resized, lost, or a mesh freed that a new one
    // may take the place of).
    void Forget() { words_.clear(); }

  private:
    void Describe(const FrameData& frame, std::vector<std::uint64_t>& out) const;

    std::vector<std::uint64_t> words_;
    std::vector<std::uint64_t> scratch_;
};

}  // namespace narik
