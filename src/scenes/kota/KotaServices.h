#pragma once

namespace narik {

class BankManager;
class BengkelManager;
class Engine;
class KosManager;
class PlayerCollider;
class StaminaPlayer;
class WartegManager;
struct KotaRefs;
struct PhoneUi;

// The street's services, for the scene's wiring and for tests.
struct KotaServices {
    BankManager* bank = nullptr;
    BengkelManager* bengkel = nullptr;
    KosManager* kos = nullptr;
    WartegManager* warteg = nullptr;
    PlayerCollider* playerCollider = nullptr;
};

// The bank, the workshop, the landlady's rent and the food stall: their managers (on one object that
// stays active, so they start with the scene), their panels, the interaction buttons of the stall,
// the landlady and the bank on the HUD and the player's contacts that show them; the game manager
// gets its references to the bank, the workshop and the rent.
KotaServices AddKotaServices(Engine& engine, const KotaRefs& refs, const PhoneUi& ui, StaminaPlayer& stamina);

}  // namespace narik
