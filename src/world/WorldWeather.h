#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TimeSpan.h"
#include "world/WorldTimeSubscription.h"

namespace narik {

class AudioSource;
class RainEffect;
class WorldTime;

// A shower at a random minute of the day: when the clock reaches it, the rain effect comes on at a
// random intensity for a random number of seconds of game time; then it stops and a new rain
// minute is drawn, which may fall later the same day. Nothing of it is saved.
class WorldWeather : public Component {
  public:
    WorldTime* worldTime = nullptr;
    RainEffect* rainManager = nullptr;  // shown by activating its object
    int hourRain = 0;
    int minuteRain = 0;
    int minDuration = 0;  // seconds
    int maxDuration = 0;  // seconds, excluded
    float intensityRain = 0.f;
    // The sound of the rain, as loud as the rain is heavy. Optional.
    AudioSource* suaraHujan = nullptr;
    float suaraHujanVolume = 0.8f;  // at full intensity

    void SetRainningTime();
    void OnWorldTimeChanged(WorldTime& sender, TimeSpan t);
    void StopRain();

    bool isRaining() const { return isRaining_; }
    int durationRain() const { return durationRain_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    int durationRain_ = 0;
    bool isRaining_ = false;
    WorldTimeSubscription subscription_;
};

}  // namespace narik
