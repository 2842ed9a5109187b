#pragma once

#include "platform/render/Gradient.h"

namespace narik::scenes {

// The day's light over [0, 1] from midnight to midnight: golden mornings, a white noon, an orange
// dusk and a deep blue night that the street lamps carry.
struct DaylightGradients {
    Gradient sun;      // the sun's (and at night the moon's) colour
    Gradient sky;      // the sky's "_Tint", 0.5 grey neutral
    Gradient ambient;  // ambient intensity in the green channel
};

DaylightGradients StreetDaylight();
// Daylight through the room's window: the same hours, gentler, the room's own lamp carrying the
// night.
DaylightGradients WindowDaylight();

}  // namespace narik::scenes
