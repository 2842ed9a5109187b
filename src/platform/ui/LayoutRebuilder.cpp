#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace narik {

namespace {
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
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    Widths(root);
    Heights(root);
}

void LayoutRebuilder::Widths(RectTransform& rt) {
    auto* group = rt.GetComponent<VerticalLayoutGroup>();
    if (group && group->enabled()) {
        float available = rt.rect().width - group->padding.left - group->padding.right;
        int column = static_cast<int>(group->childAlignment) % 3;
        ForActiveChildren(rt, [&](RectTransform& c) {
            c.anchorMin.y = c.anchorMax.y = 1.f;
            c.pivot.y = 1.f;
            if (group->childControlWidth) {
                c.anchorMin.x = 0.f;
                c.anchorMax.x = 1.f;
                c.pivot.x = 0.5f;
                c.sizeDelta.x = -(group->padding.left + group->padding.right);
                c.SetAnchoredPosition(
                    {(group->padding.left - group->padding.right) * 0.5f, c.anchoredPosition().y});
            } else {
                float width = c.rect().width;
                if (auto* le = c.GetComponent<LayoutElement>(); le && le->preferredWidth >= 0)
                    width = le->preferredWidth;
                float x = column == 0 ? 0.f : column == 1 ? (available - width) * 0.5f : available - width;
                c.anchorMin.x = c.anchorMax.x = 0.f;
                c.pivot.x = 0.f;
                c.sizeDelta.x = width;
                c.SetAnchoredPosition({group->padding.left + x, c.anchoredPosition().y});
            }
        });
    }
    for (Transform* child : rt.transform().children())
        if (auto* c = child->gameObject().GetComponent<RectTransform>();
            c && child->gameObject().activeSelf())
            Widths(*c);
}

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
    if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize && text)
        rt.SetWidth(text->preferredWidth());
    if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize) {
        if (group && group->enabled())
            rt.SetHeight(group->preferredHeight_);
        else if (text)
            rt.SetHeight(text->preferredHeight());
    }
}

}  // namespace narik
