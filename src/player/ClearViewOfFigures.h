#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace narik {

class FreeLookCamera;
class GameObject;
class MeshRenderer;

// On the third-person camera: a passer-by standing in the camera or between it and the player is
// not drawn while it stands there, so a body a hand's width from the lens never fills the view.
// Figures close by the player stay drawn: they are in the scene, not in the way.
class ClearViewOfFigures : public Component {
  public:
    FreeLookCamera* rig = nullptr;  // its look-at point (on the player, or the scooter once mounted)
    float clearRadius = 0.7f;       // metres round the line from the camera to that point
    float keepNearPlayer = 1.5f;    // metres short of that point where the clearing stops

    void LateUpdate() override;
    void OnDisable() override;
    bool Hides(const GameObject& figure) const;

  private:
    struct Hidden {
        Ref<GameObject> figure;
        std::vector<Ref<MeshRenderer>> renderers;  // those it switched off, and only those
    };
    std::vector<GameObject*> InTheWay() const;
    static Hidden Hide(GameObject& figure);
    static void Show(Hidden& hidden);

    std::vector<Hidden> hidden_;
};

}  // namespace narik
