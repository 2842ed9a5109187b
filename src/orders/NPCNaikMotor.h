#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class Collider;
class GameObject;
class Kiv_OrderManager;
class NPCSpawner;
class RandomizeNPCChar;
class Rigidbody;
class Transform;

// The customer getting on the motorcycle when it comes slowly alongside with the order accepted,
// riding pillion while the ride time counts, and getting off at the destination, where a
// pedestrian of the same character is left standing and pays with a thank-you.
class NPCNaikMotor : public Component {
  public:
    float maxSpeedJemputCustomer = 10.f;  // m/s: boarding and delivery only below this
    Transform* customerPos = nullptr;     // the seat on the motorcycle
    Vec3 rotasiDiMotor{};                 // seat rotation relative to the motorcycle, degrees
    Rigidbody* rbMotor = nullptr;
    NPCSpawner* npcSpawner = nullptr;
    Kiv_OrderManager* orderManager = nullptr;
    RandomizeNPCChar* randomNPC = nullptr;
    GameObject* indikatorLokasiNPC = nullptr;  // above the waiting customer
    Rigidbody* rbCustomer = nullptr;
    Collider* colliderCustomer = nullptr;
    static inline bool npcOnMotor = false;  // a customer sits on the motorcycle

    static constexpr float kSideSaddleTurn = -45.f;  // a woman sits turned toward the left

    // Seats the customer on the part of the motorcycle they met.
    void NPCDiMotor();
    // Takes the customer off the seat: detached, upright, and no longer counted as aboard.
    void NPCTidakDiMotor();

    void Awake() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnDestroy() override;

  private:
    float MotorSpeed() const;
    bool IsWoman() const;
    void SetHelmShown(bool shown);
    void SetSitting(bool sitting);
    void Deliver(Collider& destination);

    Transform* colliderMotor = nullptr;
};

}  // namespace narik
