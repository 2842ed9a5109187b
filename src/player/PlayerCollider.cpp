/*
 * Counts the player's contacts with three kinds of tagged area and shows each kind's button while
 * its count is above zero and the player is not riding. Enter and exit change the counts, and Show
 * turns counts and riding state into button changes.
 */
#include "player/PlayerCollider.h"

#include <algorithm>

#include "core/CanvasManager.h"
#include "motorcycle/NaikMotor.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace narik {

namespace {

struct ServiceArea {
    const char* tag;
    EnumButtonUI button;
};
// The position in this table is also the index into inside_ and shown_, which hold three entries;
// a new row needs both arrays enlarged.
constexpr ServiceArea kAreas[] = {
    {"Warteg", EnumButtonUI::ButtonWarteg},
    {"IbuKos", EnumButtonUI::ButtonIbuKos},
    {"Bank", EnumButtonUI::ButtonBank},
};

}  // namespace

bool PlayerCollider::Riding() const { return naikMotor && naikMotor->d_IsNaikMotor; }

void PlayerCollider::OnTriggerEnter(Collider& other) {
    // A count and not a flag, so leaving one of two overlapping areas of a kind keeps the button
    // up.
    for (std::size_t i = 0; i < std::size(kAreas); ++i)
        if (other.gameObject().CompareTag(kAreas[i].tag)) ++inside_[i];
    Show();
}

void PlayerCollider::OnTriggerExit(Collider& other) {
    // Held at zero, so an exit with no counted enter cannot cancel a later one.
    for (std::size_t i = 0; i < std::size(kAreas); ++i)
        if (other.gameObject().CompareTag(kAreas[i].tag)) inside_[i] = std::max(0, inside_[i] - 1);
    Show();
}

// Getting on or off inside an area changes what is shown without any contact.
void PlayerCollider::Update() { Show(); }

void PlayerCollider::Show() {
    const bool onFoot = !Riding();
    for (std::size_t i = 0; i < std::size(kAreas); ++i) {
        const bool want = onFoot && inside_[i] > 0;
        // Show runs every frame, and this check limits SetButton to actual changes.
        if (want == shown_[i]) continue;
        shown_[i] = want;
        if (CanvasManager::instance) CanvasManager::instance->SetButton(kAreas[i].button, want);
    }
}

}  // namespace narik
