#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRect.h"

namespace narik {

class Engine;
class GameObject;
class Graphic;
class Input;
class RectTransform;

// The screen widgets' service: lays out every canvas, routes the pointers (each finger and the
// mouse on its own) to the topmost widget under them, keeps the focused widget, and fills the
// renderer's screen draw list each frame.
//
// Frame stages: FrameStage::Input (after the input service's own step) lays out and routes the
// pointers; FrameStage::Render appends to the DrawList2D service when there is one (the renderer
// draws it over the 3D scene at the end of the frame, then clears it). Without a TextureStore (headless)
// texts still measure and lay out; only glyph drawing needs the store.
class UiSystem {
  public:
    // Provides the service (and the input service if missing) and hooks it into the frame loop.
    static UiSystem& Install(Engine& engine);
    static UiSystem& Ensure(Engine& engine);
    explicit UiSystem(Engine& engine);
    ~UiSystem();

    const FontLibrary& fonts() const { return *fonts_; }
    FontAtlas& atlas() { return atlas_; }

    // Pixels a press must travel before it becomes a drag (a scroll list's drag then wins over
    // the button that was pressed).
    float dragThreshold = 10.f;

    // --- Queries ---
    // The topmost raycast target under a screen point (pixels, y up), or null.
    GameObject* Raycast(Vec2 screenPoint);
    // Every raycast target under the point, topmost first.
    std::vector<GameObject*> RaycastAll(Vec2 screenPoint);
    // Whether a pointer (-1 for the mouse) is over a raycast target, as of this frame's routing.
    bool IsPointerOverUi(int pointerId) const;
    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* object);

    // --- Frame work (the stage handlers call these; tests may too) ---
    void LayoutAll();
    void ProcessPointers();
    // Appends every visible graphic of every canvas to `list` (the renderer clears it after drawing).
    void BuildDrawList(DrawList2D& list, TextureStore* store);
    std::size_t lastDrawnGraphics() const { return lastDrawn_; }

  private:
    struct Node {
        Graphic* graphic;
        Affine2D toScreen;
        UiRect rect;
        UiRect clip;
        bool clipped;
    };
    struct PointerState {
        int id = -1;
        Vec2 position;
        Vec2 pressPosition;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Ref<GameObject> hit;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    Vec2 ScreenSize() const;  // drawable pixels
    std::vector<RectTransform*> RootCanvases() const;
    void Collect(std::vector<Node>& out);
    void Visit(RectTransform& rt, const Affine2D& toScreen, const UiRect& rect, UiRect clip, bool clipped,
               std::vector<Node>& out);
    PointerState& StateOf(int pointerId);
    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position, bool canceled);
    void Scroll(Vec2 position, Vec2 delta);
    static GameObject* HandlerObject(GameObject* from, unsigned kind);
    static void Send(GameObject* target, unsigned kind, PointerEventData& data);
    PointerEventData EventFor(const PointerState& s, Vec2 delta) const;

    Engine& engine_;
    std::unique_ptr<FontLibrary> fonts_;
    FontAtlas atlas_;
    std::vector<Node> nodes_;  // graphics in draw order, gathered for each raycast
    std::vector<PointerState> pointers_;
    Ref<GameObject> selected_;
    std::size_t lastDrawn_ = 0;
    Vec2 lastMouse_;
};

}  // namespace narik
