/*
 * Compares each world clock event with a drawn hour and minute; a match turns on the rain effect
 * and sound and schedules the stop, which in turn draws the next minute. Start makes the first
 * draw, and isRaining_ keeps a running shower from being started again.
 */
#include "world/WorldWeather.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/Log.h"
#include "platform/render/RainEffect.h"
#include "world/WorldTime.h"

namespace narik {

namespace {

constexpr float kLightestRain = 0.3f;
constexpr float kHeaviestRain = 1.f;

}  // namespace

void WorldWeather::Awake() {
    // Invoke in OnWorldTimeChanged names the operation by this string, so the two must stay equal.
    RegisterOperation("StopRain", [this] { StopRain(); });
}

void WorldWeather::Start() {
    subscription_.Subscribe(worldTime,
                            [this](WorldTime& sender, TimeSpan t) { OnWorldTimeChanged(sender, t); });
    SetRainningTime();
}

void WorldWeather::OnDestroy() { subscription_.Reset(); }

void WorldWeather::SetRainningTime() {
    Random& random = engine().random();
    // Whole-number ranges leave out the upper bound: hours 0 to 23, minutes 0 to 59.
    hourRain = random.Range(0, 24);
    minuteRain = random.Range(0, 60);
    durationRain_ = random.Range(minDuration, maxDuration);
    intensityRain = random.Range(kLightestRain, kHeaviestRain);
}

void WorldWeather::OnWorldTimeChanged(WorldTime&, TimeSpan t) {
    // Further events may arrive within the same minute; without this check each would restart the
    // sound and schedule another stop.
    if (isRaining_) return;
    if (t.Hours() != hourRain || t.Minutes() != minuteRain) return;
    if (rainManager) {
        rainManager->gameObject().SetActive(true);
        rainManager->intensity = intensityRain;
    }
    if (suaraHujan) {
        // At intensity 0.5 and the default 0.8 the volume is 0.4.
        suaraHujan->volume = suaraHujanVolume * intensityRain;
        suaraHujan->Play();
    }
    isRaining_ = true;
    Invoke("StopRain", static_cast<float>(durationRain_));
    Log::Info("WorldWeather: rain at intensity " + format::Fixed(intensityRain, 2) + " for " +
              std::to_string(durationRain_) + " s");
}

void WorldWeather::StopRain() {
    if (rainManager) {
        rainManager->gameObject().SetActive(false);
        rainManager->intensity = 0.f;
    }
    if (suaraHujan) suaraHujan->Stop();
    isRaining_ = false;
    SetRainningTime();
    Log::Info("WorldWeather: the rain stops; the next comes at " + std::to_string(hourRain) + ":" +
              (minuteRain < 10 ? "0" : "") + std::to_string(minuteRain));
}

}  // namespace narik
