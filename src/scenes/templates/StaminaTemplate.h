#pragma once

namespace narik {

class Engine;
class GameObject;
class RectTransform;
class StaminaPlayer;

// The stamina the street and the room share: the component on the player and its meter in the
// HUD's top-left column, falling at the play rate for a day of `dayLength` seconds.
StaminaPlayer& AddStaminaPlayer(Engine& engine, GameObject& player, RectTransform& hudRoot, float dayLength);

// The day length of the scene's clock, or the street's day when the scene has none.
float SceneDayLength(const Engine& engine);

}  // namespace narik
