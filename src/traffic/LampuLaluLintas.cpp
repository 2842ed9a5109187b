/*
 * Switches the lamps and stop line of one light together, and passes reports from its post to the
 * manager under indexLampu, the number the manager compares with its own indices.
 */
#include "traffic/LampuLaluLintas.h"

#include "platform/engine/GameObject.h"
#include "traffic/LaluLintasManager.h"

namespace narik {

namespace {
void Show(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void LampuLaluLintas::SetActive(bool con) {
    green_ = con;
    Show(lampuHijau, con);
    Show(lampuMerah, !con);
    Show(garisBerhenti, !con);
}

void LampuLaluLintas::TriggerColliderLampu() {
    if (laluLintasManager) laluLintasManager->CheckCollider(indexLampu);
}

}  // namespace narik
