#include "orders/RandomizeNPCChar.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

namespace narik {

void RandomizeNPCChar::RandomTheNPC() {
    if (customer.empty()) {
        Log::Warning("RandomizeNPCChar: the roster is empty");
        return;
    }
    randomCharIndex = engine().random().Range(0, static_cast<int>(customer.size()));
    if (namaPenumpang) namaPenumpang->text = customer[static_cast<std::size_t>(randomCharIndex)].nama;
}

const CustomerScriptable* RandomizeNPCChar::current() const {
    if (randomCharIndex < 0 || randomCharIndex >= static_cast<int>(customer.size())) return nullptr;
    return &customer[static_cast<std::size_t>(randomCharIndex)];
}

}  // namespace narik
