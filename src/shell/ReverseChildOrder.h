#pragma once

#include "platform/engine/Component.h"

namespace narik {

// A marker the scene data puts on list containers; it holds nothing and does nothing while the game
// runs.
class ReverseChildOrder : public Component {};

}  // namespace narik
