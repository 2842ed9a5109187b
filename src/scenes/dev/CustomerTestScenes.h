#pragma once

namespace narik {

class Engine;

// Scenes for looking at the customer's ride and its history:
// "PenumpangTest" — the scooter standing on a street with its rider and a customer who got on
// pillion, seen from behind and to the side (`--seed` picks the character);
// "PenumpangWanitaTest" — the same with a woman, sitting side-saddle, seen from the left;
// "RiwayatTest" — the order test town with six finished rides in the store and the phone opened
// on the ride history.
void RegisterCustomerTestScenes(Engine& engine);

}  // namespace narik
