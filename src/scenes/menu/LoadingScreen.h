#pragma once

namespace narik {

class ASyncSceneLoader;
class Engine;

// The scene loader with its loading screen (bar, spinning icon, tips), kept across scenes. It goes
// into every scene, so whichever scene the game starts in has it; a later copy removes itself.
ASyncSceneLoader& CreateSceneLoader(Engine& engine);

}  // namespace narik
