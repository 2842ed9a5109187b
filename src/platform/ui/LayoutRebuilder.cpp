/*
 * Sizes and places the children of vertical layout groups and fits objects to their content.
 * Widths are settled from parent to child, because a stretched child takes its width from its
 * parent; heights follow from child to parent, because a group's height is the sum of its
 * children's. Rebuild does this by walking a tree, while RebuildAll collects the objects that have
 * work and sorts them into the order the walk would meet them. Both end in WidthsAt and HeightsAt,
 * and the two ways must visit objects under the same conditions to give the same result.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace narik {

namespace {
// Calls `f` in sibling order for the children that take part in layout. An inactive child or one
// with an enabled, ignoring LayoutElement leaves no gap in the column.
template <typename F>
void ForActiveChildren(RectTransform& rt, F&& f) {
    for (Transform* child : rt.transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        auto* c = child->gameObject().GetComponent<RectTransform>();
        if (!c) continue;
        auto* le = c->GetComponent<LayoutElement>();
        if (le && le->enabled() && le->ignoreLayout) continue;
        f(*c);
    }
}

// An object with layout work, where the tree walk from its root canvas would meet it.
struct Placed {
    RectTransform* rt;
    std::size_t root;       // index into the roots
    std::vector<int> path;  // sibling indices from the root down
};

// Where the walk of Rebuild would reach `object`: below the root canvas above it (the topmost
// object with a Canvas), through objects that each have a RectTransform and are active themselves.
bool Locate(GameObject& object, const std::vector<RectTransform*>& roots, Placed& placed) {
    placed.rt = object.GetComponent<RectTransform>();
    if (!placed.rt) return false;
    std::vector<Transform*> chain;  // the object first, up to the top of the hierarchy
    for (Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(t);
    // The chain's size stands for "no canvas found". The loop does not stop at the first match, so
    // the last one, nearest the top of the hierarchy, wins.
    std::size_t top = chain.size();
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (chain[i]->gameObject().GetComponent<Canvas>()) top = i;
    if (top == chain.size()) return false;
    const auto root = std::find_if(roots.begin(), roots.end(), [&](RectTransform* r) {
        return &r->gameObject() == &chain[top]->gameObject();
    });
    if (root == roots.end()) return false;
    placed.root = static_cast<std::size_t>(root - roots.begin());
    placed.path.clear();
    // Runs from just below the root down to the object; for the root itself the path stays empty.
    // One inactive step, or one without a RectTransform, rules the object out, as the recursive
    // walk would not go past it.
    for (std::size_t i = top; i-- > 0;) {
        GameObject& step = chain[i]->gameObject();
        if (!step.activeSelf() || !step.GetComponent<RectTransform>()) return false;
        placed.path.push_back(chain[i]->GetSiblingIndex());
    }
    return true;
}

// Depth-first order of the walk: before (pre-order) or after (post-order) the object's descendants.
bool PreOrder(const Placed& a, const Placed& b) {
    if (a.root != b.root) return a.root < b.root;
    // For example {0,2} comes before {0,2,1}, which comes before {0,3}.
    return a.path < b.path;  // an ancestor's path is a prefix of its descendants', so it sorts first
}
// The same three paths sort here as {0,2,1}, {0,2}, {0,3}. Equal paths return false, which
// std::sort requires of its comparison.
bool PostOrder(const Placed& a, const Placed& b) {
    if (a.root != b.root) return a.root < b.root;
    const auto [ia, ib] = std::mismatch(a.path.begin(), a.path.end(), b.path.begin(), b.path.end());
    if (ia == a.path.end()) return false;  // a is b or an ancestor of b: it comes after
    if (ib == b.path.end()) return true;   // a lies below b
    return *ia < *ib;
}
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    Widths(root);
    Heights(root);
}

void LayoutRebuilder::RebuildAll(const Engine& engine, const std::vector<RectTransform*>& roots) {
    std::vector<GameObject*> objects;
    for (auto* group : engine.FindObjectsOfType<VerticalLayoutGroup>())
        objects.push_back(&group->gameObject());
    for (auto* fitter : engine.FindObjectsOfType<ContentSizeFitter>())
        objects.push_back(&fitter->gameObject());
    if (objects.empty()) return;
    // Sorting by address only brings duplicates together, as an object with both a group and a
    // fitter was added twice. The working order comes from the path sorts below.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    std::vector<Placed> placed;
    for (GameObject* object : objects) {
        Placed p;
        if (Locate(*object, roots, p)) placed.push_back(std::move(p));
    }
    std::vector<Placed> heights = placed;
    std::sort(placed.begin(), placed.end(), PreOrder);
    std::sort(heights.begin(), heights.end(), PostOrder);
    // Root by root, as Rebuild does: all widths of a tree, then all its heights.
    std::size_t w = 0, h = 0;
    // Both lists are sorted by root first, so the two cursors only move forward and each root's
    // objects form one run.
    for (std::size_t root = 0; root < roots.size(); ++root) {
        for (; w < placed.size() && placed[w].root == root; ++w) WidthsAt(*placed[w].rt);
        for (; h < heights.size() && heights[h].root == root; ++h) HeightsAt(*heights[h].rt);
    }
}

void LayoutRebuilder::Widths(RectTransform& rt) {
    WidthsAt(rt);
    for (Transform* child : rt.transform().children())
        if (auto* c = child->gameObject().GetComponent<RectTransform>();
            c && child->gameObject().activeSelf())
            Widths(*c);
}

void LayoutRebuilder::WidthsAt(RectTransform& rt) {
    auto* group = rt.GetComponent<VerticalLayoutGroup>();
    if (group && group->enabled()) {
        float available = rt.rect().width - group->padding.left - group->padding.right;
        // The remainder picks the column: 0 left, 1 centre, 2 right. An alignment value of 4 gives
        // 1, so the child is centred.
        int column = static_cast<int>(group->childAlignment) % 3;
        ForActiveChildren(rt, [&](RectTransform& c) {
            // Hangs the child from the parent's top edge; HeightsAt relies on this when it writes
            // sizeDelta.y as the height and a negative y as the position.
            c.anchorMin.y = c.anchorMax.y = 1.f;
            c.pivot.y = 1.f;
            if (group->childControlWidth) {
                c.anchorMin.x = 0.f;
                c.anchorMax.x = 1.f;
                c.pivot.x = 0.5f;
                // With a parent 200 wide and padding 20 left and 10 right, the child is 200 - 30 =
                // 170 wide and its centre shifts by 5, so it spans 20 to 190.
                c.sizeDelta.x = -(group->padding.left + group->padding.right);
                c.SetAnchoredPosition(
                    {(group->padding.left - group->padding.right) * 0.5f, c.anchoredPosition().y});
            } else {
                // Read before the anchors change below, since the rectangle's width depends on
                // them.
                float width = c.rect().width;
                if (auto* le = c.GetComponent<LayoutElement>(); le && le->preferredWidth >= 0)
                    width = le->preferredWidth;
                // With 170 available and a child 50 wide, x is 0, 60 or 120, and the left padding
                // is added to it afterwards.
                float x = column == 0 ? 0.f : column == 1 ? (available - width) * 0.5f : available - width;
                c.anchorMin.x = c.anchorMax.x = 0.f;
                c.pivot.x = 0.f;
                c.sizeDelta.x = width;
                c.SetAnchoredPosition({group->padding.left + x, c.anchoredPosition().y});
            }
        });
    }
}

// The first source that applies wins: an explicit preferred height, a nested group that also has a
// fitter, the text's own height if the group controls heights, then the current height. The nested
// group's value is up to date because children are handled before their parent.
float LayoutRebuilder::PreferredHeightOf(RectTransform& c, bool controlHeight) {
    if (auto* le = c.GetComponent<LayoutElement>(); le && le->enabled() && le->preferredHeight >= 0)
        return le->preferredHeight;
    if (auto* g = c.GetComponent<VerticalLayoutGroup>();
        g && g->enabled() && c.GetComponent<ContentSizeFitter>())
        return g->preferredHeight();
    if (controlHeight)
        if (auto* t = c.GetComponent<Text>(); t && t->enabled()) return t->preferredHeight();
    return c.rect().height;
}

void LayoutRebuilder::Heights(RectTransform& rt) {
    for (Transform* child : rt.transform().children())
        if (auto* c = child->gameObject().GetComponent<RectTransform>();
            c && child->gameObject().activeSelf())
            Heights(*c);
    HeightsAt(rt);
}

// Stacks children downward from the top. With top padding 10, spacing 5, heights 30 and 40 and
// bottom padding 10, they sit at -10 and -45 and the preferred height is 95. A group without
// children gets just its two paddings.
void LayoutRebuilder::HeightsAt(RectTransform& rt) {
    auto* group = rt.GetComponent<VerticalLayoutGroup>();
    if (group && group->enabled()) {
        float y = group->padding.top;
        int count = 0;
        ForActiveChildren(rt, [&](RectTransform& c) {
            float h = PreferredHeightOf(c, group->childControlHeight);
            if (count++ > 0) y += group->spacing;
            c.sizeDelta.y = h;
            c.SetAnchoredPosition({c.anchoredPosition().x, -y});
            y += h;
        });
        group->preferredHeight_ = y + group->padding.bottom;
    }

    auto* fitter = rt.GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->enabled()) return;
    auto* text = rt.GetComponent<Text>();
    // The width is fitted first, because the preferred height of a text read below can depend on
    // it.
    if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize && text)
        rt.SetWidth(text->preferredWidth());
    if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize) {
        // An enabled group takes precedence over a text on the same object.
        if (group && group->enabled())
            rt.SetHeight(group->preferredHeight_);
        else if (text)
            rt.SetHeight(text->preferredHeight());
    }
}

}  // namespace narik
