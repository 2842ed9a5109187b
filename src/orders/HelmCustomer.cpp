/*
 * At start, hands its own object to the RandomizeNPCChar found among its parents, if any.
 */
#include "orders/HelmCustomer.h"

#include "orders/RandomizeNPCChar.h"
#include "platform/engine/GameObject.h"

namespace narik {

void HelmCustomer::Start() {
    randomNPC_ = GetComponentInParent<RandomizeNPCChar>();
    if (randomNPC_) randomNPC_->helmNPC = gameObject().ref();
}

}  // namespace narik
