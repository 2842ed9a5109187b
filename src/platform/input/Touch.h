#pragma once

#include "platform/math/Vec.h"

namespace narik {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during this frame. Positions are screen pixels with the origin at the
// bottom-left corner and y up, as the game's touch code expects.
struct Touch {
    int fingerId = 0;  // the lowest free number when the finger landed; kept until it lifts
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// What a device reports about a finger.
enum class TouchAction { Down, Move, Up, Cancel };

}  // namespace narik
