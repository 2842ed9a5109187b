#pragma once

namespace narik {

// Something that keeps a copy of a transform's world pose (the physics scene does, for every object
// that carries a collider) and wants to hear when it may be stale instead of asking every frame.
// A transform has at most one watcher; whoever sets it clears it before it goes away.
class TransformWatcher {
  public:
    // The world pose of the watched transform may have changed (it, or an ancestor, moved).
    virtual void PoseChanged() = 0;
    // The watched transform's object was given another layer.
    virtual void LayerChanged() = 0;
    // The watched transform, or an ancestor, was given another parent (told after PoseChanged).
    virtual void ParentChanged() = 0;

  protected:
    ~TransformWatcher() = default;
};

}  // namespace narik
