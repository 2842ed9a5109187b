#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace narik {

// What a kept picture was drawn from, written out as words: two descriptions are equal exactly
// when the pictures would be. A still scene (the menu's corner of the street) then keeps its
// pictures instead of drawing the same millions of pixels again each frame.
using ContentWords = std::vector<std::uint64_t>;

// The sun's shadow map: its view, its size and every caster's mesh, part and placement.
void DescribeShadowMap(const FrameData& frame, ContentWords& out);
// The whole scene: the shadow map, the light, and every view with what it draws and how.
void DescribeScene(const FrameData& frame, ContentWords& out);

// The description a kept picture was last drawn from.
class ContentRecord {
  public:
    // True when `described` differs from the last one recorded; records it (its old contents
    // come back in `described`, for reuse).
    bool Changed(ContentWords& described);
    // The picture no longer holds what was recorded (resized, lost, or a mesh freed whose place a
    // new one may take).
    void Forget() { words_.clear(); }

  private:
    ContentWords words_;
};

}  // namespace narik
