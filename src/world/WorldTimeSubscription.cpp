/*
 * Pairs a weak reference to the clock with the event's token, so Reset can run twice or after the
 * clock is gone.
 */
#include "world/WorldTimeSubscription.h"

#include "world/WorldTime.h"

namespace narik {

void WorldTimeSubscription::Subscribe(WorldTime* clock, Handler handler) {
    // The single token can cancel just one handler, so the old one goes first.
    Reset();
    if (!clock) return;
    clock_ = clock->RefAs<WorldTime>();
    token_ = clock->WorldTimeChanged.Subscribe(std::move(handler));
}

void WorldTimeSubscription::Reset() {
    if (WorldTime* clock = clock_.get()) clock->WorldTimeChanged.Unsubscribe(token_);
    clock_.reset();
    token_ = 0;
}

bool WorldTimeSubscription::active() const { return clock_.get() != nullptr; }

}  // namespace narik
