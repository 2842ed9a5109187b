#pragma once

namespace narik {

struct DrawList2D;

// Where a screen vertex's texture coordinate is this far below zero, the screen shader takes the
// texel as white: plain colour, whatever texture its draw has bound.
inline constexpr float kPlainColourUv = -2.f;

// Joins neighbouring screen commands the one screen shader can draw together: the same clip and
// contiguous indices, and the same texture and coverage mode, where plain-colour commands (the
// white texture) go with any. Their vertices' texture coordinates are set to kPlainColourUv, so a
// panel, its text and its icons cost one draw instead of one each. Order is kept. Returns the
// number of commands left.
int JoinScreenCommands(DrawList2D& list);

}  // namespace narik
