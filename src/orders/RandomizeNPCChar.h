#pragma once

#include <vector>

#include "orders/CustomerScriptable.h"
#include "platform/engine/Component.h"

namespace narik {

class Text;

// Picks the character of each new customer from the roster and shows the passenger's name on
// the order screen.
class RandomizeNPCChar : public Component {
  public:
    Text* namaPenumpang = nullptr;
    std::vector<CustomerScriptable> customer;  // the roster
    int randomCharIndex = 0;

    void RandomTheNPC();
    const CustomerScriptable* current() const;
};

}  // namespace narik
