/*
 * Stores the new layer before calling LayerChanged, so a watcher reads the current value; equal
 * values notify nobody.
 */
#include "platform/engine/ObjectLayer.h"

#include "platform/engine/GameObject.h"

namespace narik {

ObjectLayer& ObjectLayer::operator=(int value) {
    if (value == value_) return *this;
    value_ = value;
    if (owner_)
        if (TransformWatcher* w = owner_->transform().watcher()) w->LayerChanged();
    return *this;
}

}  // namespace narik
