#pragma once

#include "platform/math/Vec.h"

namespace narik {

class Button;
class Engine;
class RectTransform;
class Transform;

// A bot's hands on what a player has: the pointer on on-screen buttons and the two axes
// ("Horizontal", "Vertical"). A tap puts the pointer down one frame and lifts it the next, with a
// pause between taps for the screen to slide meanwhile.
class BotHands {
  public:
    explicit BotHands(Engine& engine) : engine_(engine) {}

    // First thing every frame: lifts a tap put down the frame before. True when it did; that frame
    // the hands do nothing else.
    bool LiftTap(float dt);
    // A tap on a real button where it is on screen. False while the button is hidden, off screen,
    // not interactable or a tap is still under way.
    bool Tap(Button* button);
    // A tap on the middle of an on-screen widget that is not a button (a text field to type in).
    bool TapAt(const Transform& widget);
    bool OnScreen(const Button& button) const;
    void SetAxes(float horizontal, float vertical);
    void ReleaseAxes();
    // Pushes the stick toward `target` from `from` as the main camera sees it, full or nothing on
    // each axis, as a thumb on the stick does.
    void WalkToward(Vec3 from, Vec3 target);

  private:
    bool TapRect(const RectTransform& rt);
    Engine& engine_;
    float sinceTap_ = 100.f;  // game seconds since the last tap went up
    bool pointerDown_ = false;
    Vec2 pointerAt_;
    bool axesHeld_ = false;
};

}  // namespace narik
