/*
 * Steps through the phone's buttons against the engine clock with a one-way counter; the last step
 * waits for an offered order instead of a fixed time.
 */
#include "scenes/dev/OrderTestDirector.h"

#include "orders/Kiv_OrderManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace narik {

void OrderTestDirector::Update() {
    const float t = static_cast<float>(time().time);
    auto press = [](Button* b) {
        if (b) b->Press();
    };
    if (step_ == 0 && t > 0.3f) press(phoneButton), step_ = 1;
    if (step_ == 1 && t > 1.4f) press(appIcon), step_ = 2;
    if (step_ == 2 && t > 2.2f) press(statusButton), step_ = 3;
    if (step_ == 3 && acceptOrder && orders && orders->dapatOrderan) {
        // Armed once: an offer first seen at t = 5.0 is accepted on the first frame past 5.6.
        if (acceptAt_ < 0.f) acceptAt_ = t + 0.6f;
        if (t > acceptAt_) {
            press(terima);
            press(phoneButton);  // put the phone away to see the map
            step_ = 4;
        }
    }
}

}  // namespace narik
