/*
 * Registers two character templates for each roster entry, then sets up the pedestrian spawner and
 * the pillion customer. The roster index ties the two steps together:
 * RegisterStreetPeopleTemplates registers pedestrians under PedestrianTemplateName(i), and
 * AddStreetPeople gives the spawner those same names. The customer component itself comes from the
 * phone's UI, so that must be built before AddStreetPeople runs.
 */
#include "scenes/kota/StreetPeople.h"

#include "orders/HelmCustomer.h"
#include "orders/NPCNaikMotor.h"
#include "orders/RandomizeNPCChar.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/data/CustomerRoster.h"
#include "scenes/kota/KotaScene.h"
#include "scenes/kota/PhoneUi.h"
#include "scenes/templates/CharacterTemplates.h"
#include "scenes/templates/PedestrianTemplate.h"
#include "traffic/NPCSpawner.h"

namespace narik {

namespace {
// The pillion seat, behind the rider and a little higher, on the scooter's long seat.
constexpr Vec3 kCustomerSeat{0.f, -0.04f, -0.66f};
constexpr Vec3 kRotasiDiMotor{0.f, 0.f, 0.f};
}  // namespace

void RegisterStreetPeopleTemplates(Engine& engine) {
    const auto& roster = scenes::CustomerRoster();
    for (int i = 0; i < static_cast<int>(roster.size()); ++i) {
        // The index is captured by value because the builder runs after the loop has moved on; the
        // roster entry is looked up again at that time.
        engine.RegisterTemplate(scenes::CustomerTemplateName(i), [i](Engine& e) -> GameObject& {
            GameObject& body =
                BuildCharacter(e, scenes::CustomerTemplateName(i), scenes::CustomerRoster()[i].look, true);
            // A figure without a "Helm" node is still a valid customer; it just gets no
            // HelmCustomer.
            if (Transform* helm = body.transform().FindDeep("Helm"))
                helm->gameObject().AddComponent<HelmCustomer>();
            return body;
        });
        engine.RegisterTemplate(scenes::PedestrianTemplateName(i), [i](Engine& e) -> GameObject& {
            const scenes::RosterEntry& who = scenes::CustomerRoster()[i];
            GameObject& body = BuildCharacter(e, scenes::PedestrianTemplateName(i), who.look, false);
            // Anything other than wanita is equipped as MALE.
            EquipPedestrian(
                e, body, who.character.jenisKelamin == JenisKelamin::wanita ? Gender::FEMALE : Gender::MALE,
                who.look.height);
            return body;
        });
    }
}

StreetPeople AddStreetPeople(Engine& engine, const KotaRefs& refs, const PhoneUi& phone) {
    StreetPeople people;
    GameObject& spawnerObject =
        engine.CreateObject("NPCSpawner", refs.root ? &refs.root->transform() : nullptr);
    people.spawner = &spawnerObject.AddComponent<NPCSpawner>();
    people.spawner->player = refs.player.root;
    for (int i = 0; i < static_cast<int>(scenes::CustomerRoster().size()); ++i)
        people.spawner->npcPrefabs.push_back(scenes::PedestrianTemplateName(i));

    // Without a motorcycle no seat is made, and customerSeat stays null, also when it is passed on
    // to the customer below.
    if (refs.motor.root) {
        GameObject& seat = engine.CreateObject("PosisiCustomer", &refs.motor.root->transform());
        seat.transform().SetLocalPosition(kCustomerSeat);
        people.customerSeat = &seat.transform();
    }
    people.seat = phone.seat;
    // This comes after the spawner and the seat are made, since both are handed over here. If the
    // phone brought no customer, the spawner is still returned.
    if (NPCNaikMotor* naik = phone.seat) {
        naik->customerPos = people.customerSeat;
        naik->rotasiDiMotor = kRotasiDiMotor;
        naik->rbMotor = refs.motor.body;
        naik->npcSpawner = people.spawner;
        naik->indikatorLokasiNPC = refs.customerIndicator;
        // Both components are looked up on the customer's own object, and the body may be absent,
        // hence the check before it is changed.
        naik->rbCustomer = naik->GetComponent<Rigidbody>();
        naik->colliderCustomer = naik->GetComponent<Collider>();
        // A waiting customer stands on the road under gravity and is never knocked flat.
        if (naik->rbCustomer) {
            naik->rbCustomer->SetIsKinematic(false);
            naik->rbCustomer->SetConstraints(kFreezeRotation);
        }
    }
    return people;
}

}  // namespace narik
