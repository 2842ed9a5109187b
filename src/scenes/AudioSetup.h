#pragma once

namespace narik {

class AudioManager;
class Engine;

// The audio manager with its music and effect sources and the game's two sound lists. It goes into
// every scene, so whichever scene the game starts in has it; a later copy removes itself.
AudioManager& CreateAudioManager(Engine& engine);

}  // namespace narik
