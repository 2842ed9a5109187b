#pragma once

namespace narik {

class Button;
class FadeScreen;
class GameObject;
class Engine;
class Image;
class PlayerTidur;
class RectTransform;
class Slider;
class StaminaPlayer;
class Text;
class WorldTime;
struct RumahRefs;

// The room's screens and what sleeping needs, for the scene's wiring and for tests.
struct SleepUi {
    RectTransform* hudRoot = nullptr;
    StaminaPlayer* stamina = nullptr;
    WorldTime* clock = nullptr;
    PlayerTidur* tidur = nullptr;
    FadeScreen* fade = nullptr;
    Image* fadeImage = nullptr;
    Button* tombolTidur = nullptr;  // at the bed: opens the panel
    GameObject* panel = nullptr;
    Slider* slider = nullptr;  // whole hours, 1 to 12
    Text* hours = nullptr;
    Button* sleepNow = nullptr;
    Button* close = nullptr;
};

// The hours the slider offers and where it starts: a night's sleep.
inline constexpr int kMinSleepHours = 1;
inline constexpr int kMaxSleepHours = 12;
inline constexpr int kDefaultSleepHours = 8;

// The room's HUD (stamina), the sleep button and panel, the fade over everything, and the sleep
// itself on the player, wired to the room's clock (made here when the room has none).
SleepUi AddRumahScreens(Engine& engine, const RumahRefs& refs);

}  // namespace narik
