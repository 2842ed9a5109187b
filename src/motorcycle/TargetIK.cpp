/*
 * Copies the target's position and rotation onto the goal every frame, once both are set.
 */
#include "motorcycle/TargetIK.h"

#include "platform/engine/Transform.h"

namespace narik {

void TargetIK::Update() {
    if (!target || !ik) return;
    ik->SetPosition(target->position());
    ik->SetRotation(target->rotation());
}

}  // namespace narik
