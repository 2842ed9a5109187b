#pragma once

#include <string>

#include "platform/math/Vec.h"

namespace narik {

class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;

// One meter of the HUD's top-left column: a round pictogram, a bar that fills from the left and
// its percentage. Stamina and fuel look alike, so the player reads both the same way.
struct HudMeter {
    GameObject* root = nullptr;
    Image* bar = nullptr;
    Text* text = nullptr;
};

// `top` is the row's distance below the top edge of `hudRoot`, in reference units.
HudMeter BuildHudMeter(Engine& engine, RectTransform& hudRoot, const std::string& name, float top,
                       const char* icon, Color accent);

// Rows of the top-left column, under the money card.
inline constexpr float kHudStaminaTop = 136.f;
inline constexpr float kHudBensinTop = 196.f;
inline constexpr float kHudWaktuTop = 256.f;  // the clock card

}  // namespace narik
