#pragma once

namespace narik {

class RectTransform;

// Runs the layout groups and size fitters of a screen tree: widths from the top down, then
// heights and positions from the bottom up.
class LayoutRebuilder {
  public:
    static void Rebuild(RectTransform& root);

  private:
    static void Widths(RectTransform& rt);
    static void Heights(RectTransform& rt);
    static float PreferredHeightOf(RectTransform& child, bool controlHeight);
};

}  // namespace narik
