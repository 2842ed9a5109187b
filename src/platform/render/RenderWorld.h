#pragma once

#include <vector>

namespace narik {

class Engine;
class MeshRenderer;
class Camera;
class Light;
class LineRenderer;
class RainEffect;

// A component's place in one of the render world's lists, for constant-time removal.
struct RenderSlot {
    int index = -1;
};

// Everything the renderer draws this frame: components add themselves while they are enabled
// and their object is active, and leave when disabled or destroyed. A service, created on first use
// so components work in any engine (tests build bare ones).
class RenderWorld {
  public:
    static RenderWorld& Of(Engine& engine);
    static RenderWorld* Find(Engine& engine);

    template <typename T>
    class List {
      public:
        void Add(T* item) {
            if (item->renderSlot_.index >= 0) return;
            item->renderSlot_.index = static_cast<int>(items_.size());
            items_.push_back(item);
        }
        void Remove(T* item) {
            int i = item->renderSlot_.index;
            if (i < 0 || i >= static_cast<int>(items_.size()) || items_[static_cast<std::size_t>(i)] != item)
                return;
            T* last = items_.back();
            items_[static_cast<std::size_t>(i)] = last;
            last->renderSlot_.index = i;
            items_.pop_back();
            item->renderSlot_.index = -1;
        }
        const std::vector<T*>& items() const { return items_; }
        std::size_t size() const { return items_.size(); }

      private:
        std::vector<T*> items_;
    };

    List<MeshRenderer> renderers;
    List<Camera> cameras;
    List<Light> lights;
    List<LineRenderer> lines;
    List<RainEffect> rains;
};

}  // namespace narik
