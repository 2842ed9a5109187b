#pragma once

namespace narik {

class BensinMotor;
class Engine;
class KehabisanBensinStamina;
class NaikMotor;
class StaminaPlayer;

// Button name of the overlay's advert offer, for scripted runs.
inline constexpr const char* kNontonIklanButton = "TombolNontonIklan";

// The out-of-fuel and out-of-stamina overlay on a canvas of its own, over every game screen and
// under the adverts: a see-through backdrop (it takes no touches until it is up) and the message
// box at scale 0. Any of the three may be null; the overlay then watches what it has.
KehabisanBensinStamina& BuildKehabisanOverlay(Engine& engine, NaikMotor* naikMotor, StaminaPlayer* stamina,
                                              BensinMotor* tank);

}  // namespace narik
