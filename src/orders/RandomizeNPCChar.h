#pragma once

#include <vector>

#include "orders/CustomerScriptable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace narik {

class Animator;
class Text;

// Picks the character of each new customer from the roster, shows the passenger's name on the
// order screen and dresses the customer object in that character's body.
class RandomizeNPCChar : public Component {
  public:
    Text* namaPenumpang = nullptr;
    std::vector<CustomerScriptable> customer;  // the roster
    int randomCharIndex = 0;
    Animator* anim = nullptr;  // the current body's, for "sit"
    Ref<GameObject> helmNPC;   // the current body's helmet; HelmCustomer registers it

    static constexpr float kTutupHelmDelay = 0.25f;

    void RandomTheNPC();
    // Hides the helmet: a waiting customer wears none.
    void TutupHelm();
    const CustomerScriptable* current() const;
    GameObject* selectedNPC() const { return selectedNPC_.get(); }

    void Awake() override;

  private:
    Ref<GameObject> selectedNPC_;
};

}  // namespace narik
