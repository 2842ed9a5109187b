#pragma once

namespace narik {

class CutsceneFinished;
class Engine;

// The intro shown once before the first ride: six illustrated shots with captions, drawn by code
// and moved by tweens on a full-screen image, then the fade. Hidden until the menu plays it.
CutsceneFinished& CreateIntroCutscene(Engine& engine);

}  // namespace narik
