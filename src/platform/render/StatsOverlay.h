#pragma once

#include "platform/render/DrawList2D.h"

namespace narik {

struct RenderStats;

// The F3 overlay: frames per second, frame time, draw calls and triangles in the top-left corner,
// in a built-in bitmap font (no font files needed). Replaces the list's contents.
void BuildStatsOverlay(const RenderStats& stats, DrawList2D& out, float scale);

}  // namespace narik
