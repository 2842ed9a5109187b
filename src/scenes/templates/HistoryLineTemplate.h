#pragma once

namespace narik {

class Engine;

// The screen template of one ride-history entry ("ItemHistoryCustomer"): a card with the
// customer's name on top, the five stars and the fare below it, then the review, growing with
// its text.
inline constexpr const char* kHistoryLineTemplate = "ItemHistoryCustomer";
void RegisterHistoryLineTemplate(Engine& engine);

}  // namespace narik
