#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace narik {

// The claim of a component the game keeps once (the scene loader, the audio manager, the bubble, and
// whatever else must outlive a scene): the first of its kind publishes itself in its static field
// and is kept across scene loads; a newcomer that finds the field taken is a duplicate and its
// object goes. The component holds one of these and calls it from its own hooks.
class SingleInstance {
  public:
    // When a duplicate's object goes: at once, or on its first frame (for objects still being put
    // together while they wake, whose builder would otherwise hold a dead reference).
    enum class Removal { Now, OnFirstFrame };

    // From Awake. True when `self` holds `slot` now.
    template <typename T>
    bool Claim(T*& slot, T& self, Removal removal = Removal::Now) {
        if (slot && slot != &self) {
            duplicate_ = true;
            if (removal == Removal::Now) self.engine().Destroy(self.gameObject());
            return false;
        }
        slot = &self;
        self.engine().DontDestroyOnLoad(self.gameObject());
        return true;
    }

    // From Start, with Removal::OnFirstFrame: removes `object` (the duplicate's object, or what
    // carries it) when this claim failed. True when it did.
    bool RemoveIfDuplicate(Component& self, GameObject& object) const {
        if (!duplicate_) return false;
        self.engine().Destroy(object);
        return true;
    }

    // From OnDestroy: frees the field if `self` holds it.
    template <typename T>
    static void Release(T*& slot, const T& self) {
        if (slot == &self) slot = nullptr;
    }

    bool duplicate() const { return duplicate_; }

  private:
    bool duplicate_ = false;
};

}  // namespace narik
