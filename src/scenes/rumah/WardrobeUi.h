#pragma once

#include <array>

namespace narik {

class Button;
class Engine;
class GameObject;
class LemariGantiBaju;
class PlayerChangeClothes;
class Text;
class TouchField;
struct RumahRefs;

// The wardrobe's screens in the room, for the scene's wiring and for tests.
struct WardrobeUi {
    LemariGantiBaju* lemari = nullptr;
    PlayerChangeClothes* turn = nullptr;
    Button* tombolGantiBaju = nullptr;  // at the wardrobe: opens it
    GameObject* canvas = nullptr;       // the wardrobe screen, hidden while closed
    TouchField* turnArea = nullptr;     // left of the card: a drag turns the character
    // Helmet, shirt, trousers, shoes: each category's name text and its left and right arrows.
    std::array<Text*, 4> names{};
    std::array<Button*, 4> left{};
    std::array<Button*, 4> right{};
    Button* close = nullptr;
    Button* done = nullptr;
};

// The button that opens the wardrobe (with the on-foot controls, which the wardrobe hides), the
// wardrobe screen with its four categories, and the turning of the character, wired to the
// player's outfit and the room's wardrobe camera.
WardrobeUi AddWardrobeScreens(Engine& engine, const RumahRefs& refs);

}  // namespace narik
