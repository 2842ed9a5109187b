#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/TransformWatcher.h"

namespace narik {

class Collider;
class Transform;

namespace detail {

// The colliders whose transform moved or whose object changed layer since they were last taken.
// A street holds thousands of static colliders and only a handful move in a step: each watched
// transform tells us once when it changes, and the scene looks at those colliders only. Taken in the
// order the colliders were watched, so the world sees the same updates in the same order as a sweep
// over every registered collider would make.
class MovedColliders {
  public:
    MovedColliders();
    ~MovedColliders();
    MovedColliders(const MovedColliders&) = delete;
    MovedColliders& operator=(const MovedColliders&) = delete;

    // Watching is idempotent; a collider stays watched until Unwatch, whatever happens to it meanwhile.
    void Watch(Collider& c);
    void Unwatch(Collider& c);
    void UnwatchAll();
    // The changed colliders, each once, oldest watched first; the list is valid until the next call.
    const std::vector<Collider*>& Take();

  private:
    struct Entry {
        std::uint64_t order;
        Collider* collider;
    };
    struct Watched final : TransformWatcher {
        void PoseChanged() override { Queue(); }
        void LayerChanged() override { Queue(); }
        void ParentChanged() override;
        void Queue() {
            if (queued) return;
            queued = true;
            list->queue_.push_back(this);
        }
        MovedColliders* list = nullptr;
        Transform* transform = nullptr;
        bool queued = false;
        std::vector<Entry> colliders;
    };
    void Release(Watched& w);

    std::unordered_map<const Transform*, std::unique_ptr<Watched>> watched_;
    std::vector<Watched*> queue_;
    std::vector<Watched*> draining_;
    std::vector<Entry> entries_;
    std::vector<Collider*> taken_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace detail
}  // namespace narik
