#include "orders/SekaliJalan.h"

#include <utility>

namespace narik {

SekaliJalan::SekaliJalan(std::function<void()> action) : action(std::move(action)) {}

void SekaliJalan::Run() {
    if (hasRun) return;
    // Marked first, so an action that runs the same step again cannot repeat itself.
    hasRun = true;
    if (action) action();
}

}  // namespace narik
