#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace narik {

class GameObject;
class Image;
class Kiv_OrderManager;
class Text;

// Keeps the driver app's order card true to the order: its title says where the order stands
// (offered, heading to the customer, passenger aboard, arrived), the countdown shows only while the
// offer waits, the details stay hidden until the offer is priced, and a finished ride shows its fare,
// stars and review for a moment.
class OrderCardStatus : public Component {
  public:
    Kiv_OrderManager* orders = nullptr;
    Text* title = nullptr;
    GameObject* countdown = nullptr;
    GameObject* details = nullptr;
    GameObject* pricing = nullptr;  // "Menghitung rute…" while the offer is priced
    GameObject* finishButton = nullptr;
    GameObject* finishCard = nullptr;
    Text* finishFare = nullptr;
    Image* finishStars = nullptr;
    Text* finishReview = nullptr;
    float finishShowSeconds = 4.f;

    enum class State { None, Offered, ToCustomer, Aboard, Arrived };
    State state() const { return state_; }

    // Called right after the finish button paid the ride: shows what it earned.
    void ShowFinishedRide(int fare, int stars, const std::string& review);

    static const char* TitleOf(State state);

    void LateUpdate() override;  // after the frame's order calls, before it is drawn

  private:
    State Derive() const;
    void HideFinishCard();
    State state_ = State::None;
    float finishLeft_ = 0.f;
};

}  // namespace narik
