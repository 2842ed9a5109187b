#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class NavMesh;

// Something the walking crowd keeps clear of that moves by other means (a rider, a motorcycle): a
// disc of `radius` round its object, carried into the crowd every frame before the agents step,
// with the speed it moved at, so walkers steer round it as they do round each other instead of
// walking through it. Off the mesh it leaves the crowd and joins again once back near it.
class NavMeshObstacle : public Component {
  public:
    float radius = 0.5f;
    float height = 2.f;

    bool inCrowd() const { return crowdId_ >= 0; }

    // --- Driven by the NavMesh service ---
    void BeforeCrowdUpdate(NavMesh& navMesh, float deltaTime);
    void LeaveCrowd();
    void DetachFromService();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    NavMesh* service_ = nullptr;
    int crowdId_ = -1;
    bool hasLast_ = false;
    Vec3 last_{};
};

}  // namespace narik
