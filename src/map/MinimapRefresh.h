#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Quat.h"

namespace narik {

class Camera;
class OpenMapFull;

// Keeps the map camera from drawing the city into its texture every frame: the open full map is
// drawn every frame (it follows the finger), the small minimap only as often as the eye needs while
// its view moves, and now and then while it stands still (the route and the icons still change).
// Between draws the texture keeps the last picture.
class MinimapRefresh : public Component {
  public:
    Camera* mapCamera = nullptr;
    OpenMapFull* map = nullptr;
    float movingInterval = 1.f / 15.f;  // seconds between draws while the view moves
    float stillInterval = 0.5f;         // seconds between draws while it stands

    // Whether a frame `sinceDraw` seconds after the last draw draws again.
    bool DrawsNow(float sinceDraw, bool moved) const;
    int draws() const { return draws_; }

    void LateUpdate() override;

  private:
    bool Moved() const;

    float sinceDraw_ = 1e9f;
    Vec3 drawnPosition_;
    Quat drawnRotation_;
    float drawnSize_ = -1.f;
    int draws_ = 0;
};

}  // namespace narik
