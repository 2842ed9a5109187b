#pragma once

#include "platform/engine/Component.h"

namespace narik {

class Text;

// Lifts the frame-rate cap and shows a smoothed frame rate, in real time so it stays right while the
// game is paused or sped up.
class DisplayFps : public Component {
  public:
    Text* fpsText = nullptr;

    void Start() override;
    void Update() override;

    float smoothedFrameSeconds() const { return deltaTime; }
    float framesPerSecond() const { return fps; }

  private:
    float deltaTime = 0.f;
    float fps = 0.f;
};

}  // namespace narik
