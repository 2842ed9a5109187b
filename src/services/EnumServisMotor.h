#pragma once

namespace narik {

// The motorcycle's condition values the workshop repairs.
enum class EnumServisMotor : int { Mesin = 0, Oli = 1, Aki = 2 };

}  // namespace narik
