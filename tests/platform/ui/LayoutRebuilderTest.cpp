/*
 * Compares two ways of laying out UI on randomly generated screens: Rebuild called on each root,
 * and RebuildAll called once with the engine and all the roots. RandomScreens builds the same
 * screens in two engines from one seed, and StatesOf captures each engine's rectangles as plain
 * values. The test first confirms that the twins are equal, then lays out each in its own way and
 * requires equal results after both passes. It also counts changed rectangles, since two layouts
 * that did nothing would agree as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace narik {
namespace {

// The same random screens in any engine, from a seed: lists inside lists, fitted texts, rows with
// preferred sizes or left out of the layout, objects and components switched off, a nested canvas,
// a plain object between screen objects, and a canvas that is switched off itself.
class RandomScreens {
  public:
    // Equal screens depend on both instances drawing the same random numbers in the same order. An
    // added, removed or reordered draw changes everything generated after it for that seed.
    RandomScreens(Engine& engine, std::uint64_t seed) : engine_(engine), random_(seed) {
        UiSystem::Install(engine);
        for (int i = 0; i < 3; ++i) {
            Canvas& canvas = Canvas::Create(engine, "Canvas" + std::to_string(i));
            canvas.sortingOrder = i;
            Fill(*canvas.GetComponent<RectTransform>(), 0);
            // The switched-off canvas is built in full but kept out of the roots. Its rectangles
            // are still compared, so a RebuildAll that reached it through the engine would be
            // caught.
            if (i == 2)
                canvas.SetEnabled(false);
            else
                roots.push_back(canvas.GetComponent<RectTransform>());
        }
    }

    std::vector<RectTransform*> roots;

  private:
    bool Chance(float p) { return random_.Value() < p; }

    void Fill(RectTransform& parent, int depth) {
        // Children are added at depths 0 to 3, so the recursion stops after four rounds below a
        // canvas.
        const int children = depth >= 4 ? 0 : random_.Range(1, 5);
        for (int i = 0; i < children; ++i) {
            if (Chance(0.1f)) {
                // A plain object in between: nothing below it is laid out.
                GameObject& plain = engine_.CreateObject("Plain", &parent.transform());
                // Created without a parent and attached afterwards, because Create is given a
                // RectTransform as parent elsewhere and the plain object is made without one.
                RectTransform& below = RectTransform::Create(engine_, "Below", nullptr);
                below.transform().SetParent(&plain.transform(), false);
                Decorate(below);
                Fill(below, depth + 1);
                continue;
            }
            RectTransform& rt = RectTransform::Create(engine_, "Node", &parent);
            Decorate(rt);
            // A nested canvas is not added to the roots, so both ways have to deal with it while
            // working from the top canvas.
            if (Chance(0.05f)) rt.gameObject().AddComponent<Canvas>();
            Fill(rt, depth + 1);
            // Switching off comes after the subtree is filled, so an inactive node can still hold
            // a whole tree of layout components.
            if (Chance(0.12f)) rt.gameObject().SetActive(false);
        }
    }

    void Decorate(RectTransform& rt) {
        GameObject& o = rt.gameObject();
        if (Chance(0.5f)) rt.Stretch(random_.Range(0.f, 20.f), 0.f, random_.Range(0.f, 20.f), 0.f);
        // Assigned after Stretch, so this size is the one that stands, also for stretched
        // rectangles, where it is added to the span between the anchors.
        rt.sizeDelta = {random_.Range(10.f, 400.f), random_.Range(10.f, 200.f)};
        rt.pivot = {random_.Value(), random_.Value()};
        if (Chance(0.4f)) {
            auto& group = o.AddComponent<VerticalLayoutGroup>();
            group.padding = {random_.Range(0.f, 30.f), random_.Range(0.f, 30.f), random_.Range(0.f, 30.f),
                             random_.Range(0.f, 30.f)};
            group.spacing = random_.Range(0.f, 12.f);
            group.childControlWidth = Chance(0.6f);
            group.childControlHeight = Chance(0.5f);
            group.childAlignment = static_cast<TextAnchor>(random_.Range(0, 9));
            if (Chance(0.1f)) group.SetEnabled(false);
        }
        if (Chance(0.3f)) {
            auto& text = o.AddComponent<Text>();
            text.text = Chance(0.5f) ? "Pesanan baru" : "Antar penumpang ke tujuan dengan selamat dan cepat";
            text.fontSize = random_.Range(18.f, 40.f);
        }
        if (Chance(0.3f)) {
            auto& fitter = o.AddComponent<ContentSizeFitter>();
            if (Chance(0.4f)) fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
            if (Chance(0.1f)) fitter.SetEnabled(false);
        }
        if (Chance(0.25f)) {
            auto& element = o.AddComponent<LayoutElement>();
            // The two sizes are drawn separately, so an element may set both, one or neither.
            if (Chance(0.5f)) element.preferredHeight = random_.Range(20.f, 120.f);
            if (Chance(0.5f)) element.preferredWidth = random_.Range(20.f, 300.f);
            element.ignoreLayout = Chance(0.15f);
        }
    }

    Engine& engine_;
    Random random_;
};

// The defaulted comparison is exact on every float, so the two ways must agree to the last bit and
// not just closely.
struct RectState {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    bool operator==(const RectState&) const = default;
};

// States are matched by position in the list, which relies on both engines returning their objects
// in the same order. Inactive objects are included so that a layout touching them is noticed.
std::vector<RectState> StatesOf(const Engine& engine) {
    std::vector<RectState> out;
    for (RectTransform* rt : engine.FindObjectsOfType<RectTransform>(/*includeInactive=*/true))
        out.push_back({rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition()});
    return out;
}

TEST(LayoutRebuilder, laying_out_only_the_objects_with_layout_work_matches_walking_every_tree) {
    int changedByLayout = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Engine walked, targeted;
        RandomScreens a(walked, seed), b(targeted, seed);
        const std::vector<RectState> before = StatesOf(walked);
        // Without equal starting points, a later mismatch could come from the generator instead of
        // the layout.
        ASSERT_EQ(before, StatesOf(targeted));
        // Twice: the second pass starts from laid-out screens, as every frame after the first does.
        for (int pass = 0; pass < 2; ++pass) {
            for (RectTransform* root : a.roots) LayoutRebuilder::Rebuild(*root);
            LayoutRebuilder::RebuildAll(targeted, b.roots);
            ASSERT_EQ(StatesOf(walked), StatesOf(targeted)) << "seed " << seed << " pass " << pass;
        }
        const std::vector<RectState> after = StatesOf(walked);
        // Pairs each rectangle with its own earlier state, which holds because layout neither adds
        // nor removes objects.
        for (std::size_t i = 0; i < after.size(); ++i) changedByLayout += after[i] == before[i] ? 0 : 1;
    }
    // Over 40 seeds this asks for more than five changed rectangles per seed on average.
    EXPECT_GT(changedByLayout, 200) << "the screens must give the layout real work";
}

}  // namespace
}  // namespace narik
