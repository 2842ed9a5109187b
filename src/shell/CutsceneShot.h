#pragma once

#include <functional>

namespace narik {

class GameObject;

// One shot of a cutscene: an illustration under the screen image, shown for `duration` seconds;
// `onStart` sets its motion going (tweens) each time the shot comes up.
struct CutsceneShot {
    GameObject* root = nullptr;
    float duration = 3.f;
    std::function<void()> onStart;
};

}  // namespace narik
