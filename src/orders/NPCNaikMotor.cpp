#include "orders/NPCNaikMotor.h"

#include "orders/Kiv_OrderManager.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Quat.h"

namespace narik {

void NPCNaikMotor::NPCTidakDiMotor() {
    transform().SetParent(nullptr, true);
    transform().SetRotation(Quat{});
    if (orderManager) orderManager->npcDiMotor = false;
    npcOnMotor = false;
}

}  // namespace narik
