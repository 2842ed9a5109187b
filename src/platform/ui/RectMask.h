#pragma once

#include "platform/engine/Component.h"

namespace narik {

// Clips the object's children to its rectangle (its screen bounds), for drawing and for the
// pointer: a row scrolled out of a list's viewport can neither be seen nor pressed.
class RectMask : public Component {};

}  // namespace narik
