#pragma once

#include "platform/engine/TimeSpan.h"

namespace narik {

// Night by the hour of the clock, minutes not counted: 18:00 through 05:59. The lamps of the cars,
// of the motorcycle and of the street all go by it.
constexpr bool IsNightHour(int hour) { return hour >= 18 || hour < 6; }
constexpr bool IsNightTime(TimeSpan t) { return IsNightHour(t.Hours()); }

}  // namespace narik
