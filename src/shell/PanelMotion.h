#pragma once

namespace narik {

class GameObject;

// How the shell's panels and pop-ups come and go: a short ease in real time, so they move the same
// while the game is paused. Without the tween service they simply appear and disappear.
namespace panel_motion {

inline constexpr float kShowSeconds = 0.22f;
inline constexpr float kHideSeconds = 0.14f;
inline constexpr float kHiddenScale = 0.85f;

void Show(GameObject& panel);
// The panel is inactive once the ease is over.
void Hide(GameObject& panel);

}  // namespace panel_motion
}  // namespace narik
