#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TimeSpan.h"
#include "platform/math/Quat.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "world/WorldTimeSubscription.h"

namespace narik {

class Light;
class WorldTime;

// Day and night: on every minute of the clock the sun's colour and path, the sky's tint and the
// ambient intensity are read from gradients laid over one day, midnight (0) to midnight (1).
class WorldLight : public Component {
  public:
    // The sky's tint while the component is off.
    static constexpr Color kDisabledTint{0.65f, 0.65f, 0.65f, 1.f};

    Light* sunLight = nullptr;
    // The scene's sky material, taken from the render settings when the component is created.
    MaterialPtr skyboxMaterial;
    WorldTime* worldTime = nullptr;
    Gradient gradient;                  // sun colour
    Gradient skyboxGradient;            // sky tint ("_Tint", 0.5 grey is neutral)
    Gradient ambientIntensityGradient;  // ambient intensity, in the green channel
    // Turn the sun along its arc from the east at dawn to the west at dusk (a moon stands in at
    // night). Off for a light that only changes colour, such as daylight through a window.
    bool moveSun = true;
    // Glass that shows the sky outside (a window seen from indoors): its colour follows the sky.
    MaterialPtr windowMaterial;

    void OnWorldTimeChanged(WorldTime& sender, TimeSpan t);
    // Minutes of the day over 1440, whatever the day: 06:00 gives 0.25, 18:00 gives 0.75.
    static float PercentOfDay(TimeSpan t);
    // Where the sun (or, at night, the moon) shines from at that fraction of the day.
    static Quat SunRotation(float percentOfDay);
    // The sun is up (rather than the moon) at that fraction of the day.
    static bool SunIsUp(float percentOfDay);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    WorldTimeSubscription subscription_;
};

}  // namespace narik
