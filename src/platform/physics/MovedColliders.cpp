/*
 * Gathers the colliders whose transforms report a change, so the scene can fetch just those
 * through Take. Colliders on one transform share a single Watched, which enters queue_ once
 * however many changes arrive before the next Take. A parent change queues nothing by itself; it
 * marks the colliders' ancestryChanged.
 */
#include "platform/physics/MovedColliders.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"

namespace narik::detail {

MovedColliders::MovedColliders() = default;
MovedColliders::~MovedColliders() { UnwatchAll(); }

void MovedColliders::Watch(Collider& c) {
    Transform& t = c.transform();
    auto& slot = watched_[&t];
    if (!slot) {
        slot = std::make_unique<Watched>();
        slot->list = this;
        slot->transform = &t;
        t.SetWatcher(slot.get());
    }
    auto& list = slot->colliders;
    if (std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.collider == &c; })) return;
    list.push_back({nextOrder_++, &c});
}

void MovedColliders::Unwatch(Collider& c) {
    auto it = watched_.find(&c.transform());
    if (it == watched_.end()) return;
    Watched& w = *it->second;
    std::erase_if(w.colliders, [&](const Entry& e) { return e.collider == &c; });
    if (!w.colliders.empty()) return;
    Release(w);
    watched_.erase(it);
}

void MovedColliders::Watched::ParentChanged() {
    for (const Entry& e : colliders) e.collider->internalState()->ancestryChanged = true;
}

void MovedColliders::Release(Watched& w) {
    // The watcher is cleared only if it is still this one. The queue entry must go too, because
    // the caller destroys the Watched next.
    if (w.transform->watcher() == &w) w.transform->SetWatcher(nullptr);
    if (w.queued) std::erase(queue_, &w);
}

void MovedColliders::UnwatchAll() {
    for (auto& [t, w] : watched_) Release(*w);
    watched_.clear();
    queue_.clear();
    entries_.clear();
    taken_.clear();
}

const std::vector<Collider*>& MovedColliders::Take() {
    // Swapped out first: what moves while the caller works through the list is queued for next time.
    draining_.swap(queue_);
    queue_.clear();
    entries_.clear();
    for (Watched* w : draining_) {
        // Without this reset, Queue() would ignore every later change of the transform.
        w->queued = false;
        entries_.insert(entries_.end(), w->colliders.begin(), w->colliders.end());
    }
    draining_.clear();
    // The queue follows the order of changes, so sorting restores watch order: colliders numbered
    // 5 and 2 come out as 2, 5.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.order < b.order; });
    taken_.clear();
    for (const Entry& e : entries_) taken_.push_back(e.collider);
    return taken_;
}

}  // namespace narik::detail
