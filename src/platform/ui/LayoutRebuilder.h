#pragma once

#include <vector>

namespace narik {

class Engine;
class RectTransform;

// Runs the layout groups and size fitters of a screen tree: widths from the top down, then
// heights and positions from the bottom up.
class LayoutRebuilder {
  public:
    // Walks the whole tree below `root`.
    static void Rebuild(RectTransform& root);
    // Rebuild of every root in turn, with the same result, visiting only the objects that carry an
    // active layout group or size fitter: only those change anything, and most screens have few or
    // none of them among hundreds of objects.
    static void RebuildAll(const Engine& engine, const std::vector<RectTransform*>& roots);

  private:
    static void Widths(RectTransform& rt);
    static void Heights(RectTransform& rt);
    // What Widths and Heights do at one object, before (widths) or after (heights) its children.
    static void WidthsAt(RectTransform& rt);
    static void HeightsAt(RectTransform& rt);
    static float PreferredHeightOf(RectTransform& child, bool controlHeight);
};

}  // namespace narik
