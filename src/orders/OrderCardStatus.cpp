/*
 * Shows the stage of the current order on a card. Each LateUpdate derives the state afresh from
 * the order manager's flags and the finish button, then sets the title and switches the panels to
 * match. Nothing is remembered between frames except the timer of the finished-ride card, which
 * ShowFinishedRide starts and LateUpdate runs down.
 */
#include "orders/OrderCardStatus.h"

#include "core/GameManager.h"
#include "orders/Kiv_OrderManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace narik {

namespace {
// SetActive is called only on a change, since LateUpdate asks for the same visibility frame after
// frame.
void Show(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

const char* OrderCardStatus::TitleOf(State state) {
    switch (state) {
        case State::Offered:
            return "Orderan Baru";
        case State::ToCustomer:
            return "Menuju Penumpang";
        case State::Aboard:
            return "Penumpang Naik";
        case State::Arrived:
            return "Sampai Tujuan";
        case State::None:
            break;
    }
    return "Belum Ada Orderan";
}

// The order of the tests matters: a held order comes first, then acceptance, then the finish
// button. An order that is held but not accepted is either new or delivered, and only the visible
// button tells the two apart.
OrderCardStatus::State OrderCardStatus::Derive() const {
    if (!orders || !orders->dapatOrderan) return State::None;
    if (orders->orderanDiterima) return orders->npcDiMotor ? State::Aboard : State::ToCustomer;
    // Delivered: the order is still held, no longer accepted, and waits for the finish button.
    if (finishButton && finishButton->activeSelf()) return State::Arrived;
    return State::Offered;
}

void OrderCardStatus::LateUpdate() {
    state_ = Derive();
    if (title) title->text = TitleOf(state_);
    Show(countdown, state_ == State::Offered);
    const bool priced = orders && orders->d_OrderPriced;
    Show(details, state_ != State::None && priced);
    Show(pricing, state_ == State::Offered && !priced);
    if (finishLeft_ > 0.f) {
        finishLeft_ -= time().deltaTime;
        // The card goes when its time is up, or earlier if a new order arrives, so it does not
        // cover the new offer.
        if (finishLeft_ <= 0.f || state_ != State::None) HideFinishCard();
    }
}

void OrderCardStatus::ShowFinishedRide(int fare, int stars, const std::string& review) {
    if (finishFare) finishFare->text = "+" + GameManager::ConvertStringMoney(fare);
    // The fill is a fraction of five stars: 3 stars give 0.6.
    if (finishStars) finishStars->fillAmount = static_cast<float>(stars) / 5.f;
    if (finishReview) finishReview->text = "\u201c" + review + "\u201d";
    Show(finishCard, true);
    finishLeft_ = finishShowSeconds;
}

void OrderCardStatus::HideFinishCard() {
    finishLeft_ = 0.f;
    Show(finishCard, false);
}

}  // namespace narik
