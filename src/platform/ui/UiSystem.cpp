/*
 * Turns touches and mouse state into widget events in the input stage, and widgets into triangles
 * in the render stage, laying the canvases out first in both. Drawing and hit testing share one
 * walk of the canvas trees, Collect, which lists graphics in draw order; hit tests read it
 * backwards to meet the topmost first. Each pointer keeps its own state from press to release, so
 * fingers and mouse do not disturb one another. Targets are kept between events as Ref handles and
 * looked up again before use.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiMeshBuilder.h"

namespace narik {

// Input is ensured before the handlers are added, since pointer routing has to follow the input
// service's own step in the same stage. The handlers look the service up each frame instead of
// capturing it, and do nothing when it is absent.
UiSystem& UiSystem::Install(Engine& engine) {
    Input::Ensure(engine);
    UiSystem& ui = engine.services().Provide<UiSystem>(std::make_unique<UiSystem>(engine));
    engine.AddStageHandler(FrameStage::Input, [&engine] {
        if (UiSystem* s = engine.service<UiSystem>()) s->ProcessPointers();
    });
    engine.AddStageHandler(FrameStage::Render, [&engine] {
        // A renderer that draws nothing (headless runs) needs no screen meshes; layout and touch
        // routing do not depend on them.
        if (Renderer* r = engine.service<Renderer>(); r && !r->backend().drawsFrames()) return;
        UiSystem* s = engine.service<UiSystem>();
        DrawList2D* list = engine.service<DrawList2D>();
        if (s && list) s->BuildDrawList(*list, engine.service<TextureStore>());
    });
    return ui;
}

// Reuses an existing service, because a second Install would add the stage handlers again and
// route every pointer twice a frame.
UiSystem& UiSystem::Ensure(Engine& engine) {
    if (UiSystem* ui = engine.service<UiSystem>()) return *ui;
    return Install(engine);
}

UiSystem::UiSystem(Engine& engine) : engine_(engine), fonts_(std::make_unique<FontLibrary>()) {}
UiSystem::~UiSystem() = default;

std::vector<RectTransform*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> canvases = engine_.FindObjectsOfType<Canvas>();
    // Nested canvases are dropped here because Visit reaches them as children of their root.
    std::erase_if(canvases, [](Canvas* c) { return !c->isRoot() || !c->GetComponent<RectTransform>(); });
    // Later canvases draw on top. The sort is stable, so orders 0, 5, 0 become both zeros in the
    // order found, then 5.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<RectTransform*> out;
    for (Canvas* c : canvases) out.push_back(c->GetComponent<RectTransform>());
    return out;
}

void UiSystem::LayoutAll() { LayoutRebuilder::RebuildAll(engine_, RootCanvases()); }

void UiSystem::Collect(std::vector<Node>& out) {
    out.clear();
    for (RectTransform* root : RootCanvases())
        Visit(*root, root->localToScreen(), root->rect(), {}, false, out);
}

// Lists an object's own graphics before its children's, so children draw over their parent and
// later siblings over earlier ones. The clip is passed by value, so a mask narrows it for this
// subtree only.
void UiSystem::Visit(RectTransform& rt, const Affine2D& toScreen, const UiRect& rect, UiRect clip,
                     bool clipped, std::vector<Node>& out) {
    for (Graphic* g : rt.gameObject().GetComponents<Graphic>())
        if (g->enabled()) out.push_back({g, toScreen, rect, clip, clipped});
    // Applied after the object's own graphics are listed, so a mask clips its children but not
    // itself. Nested masks intersect: x from 0 to 100 with 60 to 200 leaves 60 to 100. Disjoint
    // masks leave zero size, which is why a separate flag records that a clip applies.
    if (auto* mask = rt.GetComponent<RectMask>(); mask && mask->enabled()) {
        UiRect bounds = rt.screenRect();
        clip = clipped ? UiRect::Intersect(clip, bounds) : bounds;
        clipped = true;
    }
    for (Transform* child : rt.transform().children()) {
        GameObject& go = child->gameObject();
        // Skipping a child skips its whole subtree; the same holds for a child without a
        // RectTransform.
        if (!go.activeSelf() || go.destroyPending()) continue;
        auto* c = go.GetComponent<RectTransform>();
        if (!c) continue;
        // The right-hand matrix applies first: child space to parent space, then parent space to
        // the screen.
        Visit(*c, toScreen * c->LocalMatrix(rect), c->RectIn(rect), clip, clipped, out);
    }
}

// --- Drawing ---

void UiSystem::BuildDrawList(DrawList2D& list, TextureStore* store) {
    if (store) atlas_.Upload(*store);  // the atlas texture must exist before texts refer to it
    // Widgets may have changed since the input stage, so that stage's layout is not relied on.
    LayoutAll();
    std::vector<Node> nodes;
    Collect(nodes);
    float screenHeight = ScreenSize().y;
    // Marks where this frame's widgets begin, so a retry discards only their output and keeps what
    // was already in the list.
    const std::size_t vertices = list.vertices.size(), indices = list.indices.size(),
                      commands = list.commands.size();
    // If the atlas restarts during a pass, texture coordinates written earlier in it no longer
    // match, so everything is built once more. Two passes are the limit, so the loop always ends.
    for (int attempt = 0; attempt < 2; ++attempt) {
        list.vertices.resize(vertices);
        list.indices.resize(indices);
        list.commands.resize(commands);
        unsigned generation = atlas_.generation();
        UiMeshBuilder mesh(list, screenHeight);
        for (const Node& n : nodes) {
            UiDrawContext ctx;
            ctx.rect = n.rect;
            ctx.toScreen = n.toScreen;
            ctx.clip = n.clip;
            ctx.clipped = n.clipped;
            ctx.screenHeight = screenHeight;
            ctx.atlas = store ? &atlas_ : nullptr;
            ctx.fonts = fonts_.get();
            n.graphic->Populate(mesh, ctx);
        }
        if (atlas_.generation() == generation) break;  // else the atlas started over mid-frame
    }
    // Sends the glyphs that texts added to the atlas while they were being populated.
    if (store) atlas_.Upload(*store);
    lastDrawn_ = nodes.size();
}

// --- Pointer routing ---

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 p) {
    Collect(nodes_);  // fresh each time: a handler may have opened or closed a panel
    std::vector<GameObject*> hits;
    // Reverse draw order puts the topmost first. An object with several graphics under the point
    // is listed once for each.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& n = *it;
        if (!n.graphic->raycastTarget || n.graphic->destroyed() || !n.graphic->isActiveAndEnabled()) continue;
        if (n.clipped && !n.clip.Contains(p)) continue;
        Affine2D m = n.toScreen;
        // Inverse gives an all-zero map for a collapsed pose, which would send every point to (0,
        // 0) and falsely hit a rectangle containing its origin.
        if (m.a * m.d - m.b * m.c == 0.f) continue;
        // The point is taken into the graphic's space, so rotated and scaled widgets test exactly.
        // With scale 2 and offset 100, screen x 140 becomes local 20.
        if (n.rect.Contains(m.Inverse().Apply(p))) hits.push_back(&n.graphic->gameObject());
    }
    return hits;
}

GameObject* UiSystem::Raycast(Vec2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

// The hit is refreshed on press and release, and for the mouse also while it hovers, but not
// during a drag. An unknown pointer counts as not over anything.
bool UiSystem::IsPointerOverUi(int pointerId) const {
    for (const PointerState& s : pointers_)
        if (s.id == pointerId) return s.hit.get() != nullptr;
    return false;
}

void UiSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Stored before the callbacks run, so they already see the new selection, and selecting the
    // same object again from inside one returns at once.
    selected_ = object ? object->ref() : Ref<GameObject>();
    if (old)
        for (Selectable* s : old->GetComponents<Selectable>()) s->OnDeselect();
    if (object)
        for (Selectable* s : object->GetComponents<Selectable>()) s->OnSelect();
}

// Climbs from the hit object towards the root and stops at the first one with an active handler
// for the event, so pressing a label inside a button reaches the button.
GameObject* UiSystem::HandlerObject(GameObject* from, unsigned kind) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && !h->destroyed() && h->isActiveAndEnabled() && (h->handledPointerEvents() & kind))
                return &t->gameObject();
        }
    }
    return nullptr;
}

void UiSystem::Send(GameObject* target, unsigned kind, PointerEventData& data) {
    if (!target || target->destroyed()) return;
    // Handlers are gathered as Refs before any is called, because a callback may add or destroy
    // components. Each is checked again just before its turn.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (h->handledPointerEvents() & kind))
            handlers.push_back(h->ref());
    for (auto& ref : handlers) {
        auto* h = static_cast<PointerHandler*>(ref.get());
        if (!h || !h->isActiveAndEnabled()) continue;
        // Drag events do not pass through here: one flag covers begin, drag and end, so
        // PointerMove and PointerUp call those methods themselves.
        switch (kind) {
            case kPointerDown:
                h->OnPointerDown(data);
                break;
            case kPointerUp:
                h->OnPointerUp(data);
                break;
            case kPointerClick:
                h->OnPointerClick(data);
                break;
            case kPointerScroll:
                h->OnScroll(data);
                break;
            default:
                break;
        }
    }
}

// Creates the state on first use. The reference holds only until another pointer is added, since
// that may move the vector's storage.
UiSystem::PointerState& UiSystem::StateOf(int pointerId) {
    for (PointerState& s : pointers_)
        if (s.id == pointerId) return s;
    pointers_.push_back(PointerState{});
    pointers_.back().id = pointerId;
    return pointers_.back();
}

PointerEventData UiSystem::EventFor(const PointerState& s, Vec2 delta) const {
    PointerEventData e;
    e.pointerId = s.id;
    e.position = s.position;
    e.delta = delta;
    e.pressPosition = s.pressPosition;
    e.pressed = s.press.get();
    e.hit = s.hit.get();
    e.dragging = s.dragging;
    return e;
}

void UiSystem::PointerDown(int id, Vec2 p) {
    PointerState& s = StateOf(id);
    s.position = s.pressPosition = p;
    s.down = true;
    s.dragging = false;
    GameObject* hit = Raycast(p);
    s.hit = hit ? hit->ref() : Ref<GameObject>();
    GameObject* press = HandlerObject(hit, kPointerDown);
    // A widget that handles only clicks can still be the press target.
    if (!press) press = HandlerObject(hit, kPointerClick);
    // Sought separately from the press: for a button inside a list, the press belongs to the
    // button and the drag to the list.
    GameObject* drag = HandlerObject(hit, kPointerDrag);
    s.press = press ? press->ref() : Ref<GameObject>();
    s.drag = drag ? drag->ref() : Ref<GameObject>();
    s.eligibleForClick = true;
    // Pressing another widget (or nothing) takes the focus from the focused one.
    GameObject* selectable = nullptr;
    if (press && press->GetComponent<Selectable>()) selectable = press;
    if (selected_.get() != selectable) SetSelected(selectable);
    PointerEventData e = EventFor(s, {});
    Send(press, kPointerDown, e);
}

void UiSystem::PointerMove(int id, Vec2 p) {
    PointerState& s = StateOf(id);
    Vec2 delta = p - s.position;
    s.position = p;
    if (!s.down) return;
    GameObject* drag = s.drag.get();
    if (!drag) return;
    // Measured from the press point, not per move: with a threshold of 10, two moves of 6 pixels
    // the same way start the drag on the second, at 12.
    if (!s.dragging && (p - s.pressPosition).Length() >= dragThreshold) {
        s.dragging = true;
        PointerEventData e = EventFor(s, delta);
        for (auto& c : drag->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                h && h->isActiveAndEnabled() && (h->handledPointerEvents() & kPointerDrag))
                h->OnBeginDrag(e);
        // A drag handled by another object (a list under a button) cancels the button's press.
        if (GameObject* press = s.press.get(); press && press != drag) {
            PointerEventData up = EventFor(s, delta);
            Send(press, kPointerUp, up);
            // With the press cleared, the later release sends this object neither a second up
            // event nor a click.
            s.press = Ref<GameObject>();
            s.eligibleForClick = false;
        }
    }
    // Read again because the begin callbacks may have destroyed the object. The move that starts a
    // drag also delivers its first OnDrag.
    if (s.dragging && (drag = s.drag.get())) {
        PointerEventData e = EventFor(s, delta);
        for (auto& c : drag->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                h && h->isActiveAndEnabled() && (h->handledPointerEvents() & kPointerDrag))
                h->OnDrag(e);
    }
}

void UiSystem::PointerUp(int id, Vec2 p, bool canceled) {
    PointerState& s = StateOf(id);
    if (!s.down) return;
    // The last stretch of travel is handled as a move first, so it can still start a drag and
    // cancel the press before the click is decided.
    if (p.x != s.position.x || p.y != s.position.y) PointerMove(id, p);
    GameObject* hit = Raycast(p);
    s.hit = hit ? hit->ref() : Ref<GameObject>();
    // Built before the state is reset, so the handlers can still see whether the pointer was
    // dragging.
    PointerEventData e = EventFor(s, {});
    GameObject* press = s.press.get();
    Send(press, kPointerUp, e);
    // A click needs the release to resolve to the same object as the press; sliding off a button
    // before lifting sends only the up event.
    if (!canceled && press && s.eligibleForClick && HandlerObject(hit, kPointerClick) == press)
        Send(press, kPointerClick, e);
    if (s.dragging)
        if (GameObject* drag = s.drag.get())
            for (auto& c : drag->components())
                if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                    h && h->isActiveAndEnabled() && (h->handledPointerEvents() & kPointerDrag))
                    h->OnEndDrag(e);
    s.down = false;
    s.dragging = false;
    s.press = Ref<GameObject>();
    s.drag = Ref<GameObject>();
}

void UiSystem::Scroll(Vec2 p, Vec2 delta) {
    GameObject* target = HandlerObject(Raycast(p), kPointerScroll);
    if (!target) return;
    PointerEventData e;
    e.position = p;
    e.scrollDelta = delta;
    Send(target, kPointerScroll, e);
}

Vec2 UiSystem::ScreenSize() const {
    // A screen without a positive size is passed over in favour of the input window's size, then a
    // fixed default.
    if (const Screen* screen = engine_.service<Screen>(); screen && screen->width > 0 && screen->height > 0)
        return {static_cast<float>(screen->width), static_cast<float>(screen->height)};
    if (const Input* input = engine_.service<Input>())
        return {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
    return {1920.f, 1080.f};
}

void UiSystem::ProcessPointers() {
    LayoutAll();
    Input* input = engine_.service<Input>();
    if (!input) return;
    // Input speaks window points; the widgets live in drawable pixels.
    Vec2 screen = ScreenSize();
    // One factor serves both axes: a window 800 points wide on 1600 drawable pixels gives 2.
    float toPixels = input->screenWidth() > 0 ? screen.x / static_cast<float>(input->screenWidth()) : 1.f;
    for (const Touch& t : input->touches()) {
        Vec2 p = t.position * toPixels;
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, p);
                break;
            case TouchPhase::Moved:
                PointerMove(t.fingerId, p);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, p, false);
                break;
            case TouchPhase::Canceled:
                PointerUp(t.fingerId, p, true);
                break;
        }
    }
    // When the mouse emulates touch, handling it here too would route the same press twice.
    if (!input->mouseEmulatesTouch) {
        Vec2 m = input->mousePosition() * toPixels;
        bool moved = m.x != lastMouse_.x || m.y != lastMouse_.y;
        lastMouse_ = m;
        if (input->GetMouseButtonDown(0))
            PointerDown(-1, m);
        else if (moved)
            PointerMove(-1, m);
        // Not an else branch, so a press and release within one frame still make a click.
        if (input->GetMouseButtonUp(0)) PointerUp(-1, m, false);
        // Hover is tracked only with the button up, so a held press keeps the hit it started with.
        if (!input->GetMouseButton(0) && moved) {
            GameObject* hover = Raycast(m);
            StateOf(-1).hit = hover ? hover->ref() : Ref<GameObject>();
        }
        Vec2 wheel = input->mouseScrollDelta();
        if (wheel.x != 0.f || wheel.y != 0.f) Scroll(m, wheel);
    }
    // Touches that ended are forgotten, so a new finger with the same id starts afresh.
    std::erase_if(pointers_, [](const PointerState& s) { return s.id >= 0 && !s.down; });
}

}  // namespace narik
