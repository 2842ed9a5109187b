/*
 * Swaps the customer's body for a randomly picked one from the roster. RandomTheNPC destroys the
 * old body, creates the new one under this object and keeps its animator, and other code reads the
 * choice through current and randomCharIndex.
 */
#include "orders/RandomizeNPCChar.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace narik {

void RandomizeNPCChar::Awake() {
    RegisterOperation("TutupHelm", [this] { TutupHelm(); });
}

void RandomizeNPCChar::RandomTheNPC() {
    if (GameObject* old = selectedNPC_.get()) engine().Destroy(*old);
    // The references to the old body are cleared before the empty-roster return, so none of them
    // points at a destroyed object.
    selectedNPC_ = nullptr;
    anim = nullptr;
    helmNPC = nullptr;
    if (customer.empty()) {
        Log::Warning("RandomizeNPCChar: the roster is empty");
        return;
    }
    randomCharIndex = engine().random().Range(0, static_cast<int>(customer.size()));
    const CustomerScriptable& who = customer[static_cast<std::size_t>(randomCharIndex)];
    if (namaPenumpang) namaPenumpang->text = who.nama;
    if (GameObject* body = engine().Instantiate(who.npcPrefab, {}, Quat::Identity(), &transform())) {
        body->transform().SetLocalPosition({});
        body->transform().SetLocalRotation(Quat::Identity());
        selectedNPC_ = body->ref();
        anim = body->GetComponentInChildren<Animator>(true);
    }
    // The call is delayed because helmNPC was just cleared and the new body's helmet has yet to be
    // registered. The name must match the operation registered in Awake.
    Invoke("TutupHelm", kTutupHelmDelay);
}

void RandomizeNPCChar::TutupHelm() {
    if (GameObject* helm = helmNPC.get()) helm->SetActive(false);
}

// The index starts at 0 even with an empty roster, hence the range check. The pointer leads into
// the vector and is valid only until the roster is changed.
const CustomerScriptable* RandomizeNPCChar::current() const {
    if (randomCharIndex < 0 || randomCharIndex >= static_cast<int>(customer.size())) return nullptr;
    return &customer[static_cast<std::size_t>(randomCharIndex)];
}

}  // namespace narik
