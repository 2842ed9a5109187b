#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "shell/CutsceneShot.h"

namespace narik {

class Graphic;
class RawImage;

// Plays a cutscene on a screen image the way a video plays: shot after shot on game time, each
// fading in and out, everything drawn under the image taking on the image's own alpha, and an
// event when the end is reached.
class CutscenePlayer : public Component {
  public:
    RawImage* targetImage = nullptr;
    std::vector<CutsceneShot> shots;
    float crossFade = 0.45f;  // seconds a shot takes to fade in, and out

    Event<> loopPointReached;

    void Play();  // from the first shot
    void Stop();
    // Jumps to the end: the end event comes as if the player had watched it all.
    void Skip();
    bool isPlaying() const { return playing_; }
    float clipTime() const { return time_; }  // seconds into the cutscene
    float length() const;
    int currentShot() const { return current_; }

    void Update() override;
    void LateUpdate() override;

  private:
    struct Faded {
        Ref<Graphic> graphic;
        int shot;
        float alpha;  // as the scene made it
    };
    void CollectGraphics();
    void EnterShot(int index);
    float ShotAlpha(int index) const;
    void ApplyAlpha();
    void ReachEnd();

    std::vector<Faded> graphics_;
    float time_ = 0.f;
    int current_ = -1;
    bool playing_ = false;
};

}  // namespace narik
