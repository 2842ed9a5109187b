/*
 * Copies the map camera's yaw into the needle's local z rotation, leaving it alone without a
 * camera.
 */
#include "map/NorthDirectionMap.h"

#include "platform/engine/Transform.h"
#include "platform/math/Quat.h"

namespace narik {

void NorthDirectionMap::Update() {
    if (!minimapCam) return;
    eulerRotation = minimapCam->eulerAngles();
    transform().SetLocalRotation(Quat::Euler(0.f, 0.f, eulerRotation.y));
}

}  // namespace narik
