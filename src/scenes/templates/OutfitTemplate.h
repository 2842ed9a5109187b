#pragma once

namespace narik {

class Engine;
class GameObject;
class LemariGantiBaju;
class OutfitManager;

// The one holder of the chosen outfit. It goes into every scene where the driver is dressed, so the
// scene the game starts in has it; a later copy removes itself.
OutfitManager& CreateOutfitManager(Engine& engine);

// The helmet options as templates (each makes an object named as the option is called).
void RegisterHelmetTemplates(Engine& engine);

// Dresses the driver's `figure` in the saved outfit when the scene starts: the wardrobe's options
// in a hidden holder on it, its shirt, trousers and shoes as parts, the helmet on its head. The
// component goes on `host` (the player character, whose wardrobe the room then sets up; or the
// rider's figure itself).
LemariGantiBaju& AddOutfit(Engine& engine, GameObject& host, GameObject& figure);

}  // namespace narik
