/*
 * Holds the shared Instance pointer from waking until destruction, through the claim helper.
 */
#include "player/PlayerPindahSceneInstance.h"

namespace narik {

void PlayerPindahSceneInstance::Awake() { claim_.Claim(Instance, *this); }

void PlayerPindahSceneInstance::OnDestroy() { SingleInstance::Release(Instance, *this); }

}  // namespace narik
