#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace narik {

// One of the game's few objects that live across scenes: the first of its kind claims the static
// reference and keeps its object; a later one (brought by the next scene) removes its own object.
// True when `self` holds the reference afterwards.
template <typename T>
bool ClaimSingleInstance(T& self, T*& instance) {
    if (instance && instance != &self) {
        self.engine().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.engine().DontDestroyOnLoad(self.gameObject());
    return true;
}

// Lets the reference go when its holder is destroyed.
template <typename T>
void ReleaseSingleInstance(const T& self, T*& instance) {
    if (instance == &self) instance = nullptr;
}

}  // namespace narik
