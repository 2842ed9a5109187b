#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace narik {

class CutscenePlayer;
class RawImage;
class Routine;

// The end of a cutscene: the screen image fades out on game time, the cutscene is stored as
// watched ("cutsceneKe" followed by its number) and the image is hidden.
class CutsceneFinished : public Component {
  public:
    int cutsceneKe = 0;
    float fadeDuration = 1.f;
    RawImage* rawImage = nullptr;
    CutscenePlayer* videoPlayer = nullptr;

    // Raised once the image is gone, for whoever waits to go on (the menu's play button).
    Event<> faded;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The end-of-video handler.
    void VideoFinished();
    std::string StoreKey() const;
    bool watched() const;

  private:
    void ListenToVideo();
    Routine FadeOut();
    Event<>::Token videoToken_ = 0;
};

}  // namespace narik
