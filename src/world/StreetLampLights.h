#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class Light;
class Transform;

// The street lamps' light: the city has about a thousand lamps, but the renderer lights a frame with a
// handful of local lights, so a small set of real lights moves to the lamps nearest the camera. The
// lamp heads themselves glow through their material. Off by day; the day-night light switches them.
class StreetLampLights : public Component {
  public:
    std::vector<Vec3> lampPositions;
    int lightCount = 12;
    float range = 18.f;
    float intensity = 1.6f;
    Color color{1.f, 0.66f, 0.3f};  // sodium orange
    float refreshInterval = 0.5f;
    Transform* target = nullptr;  // the camera; null: the main camera

    void SetLightsOn(bool on);
    bool lightsOn() const { return on_; }
    const std::vector<Light*>& lights() const { return lights_; }

    void Start() override;
    void Update() override;

  private:
    void EnsureLights();
    void PlaceNearest(Vec3 around);
    std::vector<Light*> lights_;
    bool on_ = false;
    float sinceRefresh_ = 1e9f;
};

}  // namespace narik
