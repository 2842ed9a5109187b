#pragma once

namespace narik {

class Engine;

// The screen template of one ride-history entry ("ItemHistoryCustomer"): a card with the
// customer's name and the fare on top, five stars below, then the review, growing with its text.
inline constexpr const char* kHistoryLineTemplate = "ItemHistoryCustomer";
void RegisterHistoryLineTemplate(Engine& engine);

}  // namespace narik
