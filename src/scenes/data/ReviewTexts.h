#pragma once

#include <array>

#include "orders/ReviewScriptable.h"

namespace narik::scenes {

// The five review sets of the street scene, index 0 for one star up to index 4 for five.
std::array<ReviewScriptable, 5> ReviewTexts();

}  // namespace narik::scenes
