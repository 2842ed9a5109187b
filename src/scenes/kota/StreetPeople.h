#pragma once

namespace narik {

class Engine;
class NPCNaikMotor;
class NPCSpawner;
class Transform;
struct KotaRefs;
struct PhoneUi;

// The people of the street around the rider: the pedestrian spawner, and the customer made ready
// to ride pillion (seat on the motorcycle, physics, location indicator, the spawner for the
// pedestrian left at the destination).
struct StreetPeople {
    NPCSpawner* spawner = nullptr;
    NPCNaikMotor* seat = nullptr;
    Transform* customerSeat = nullptr;  // "PosisiCustomer" on the motorcycle
};

// Makes "Pejalan_<i>" walking pedestrians and gives the helmet of every "Customer_<i>" its
// HelmCustomer, over the roster's figures.
void RegisterStreetPeopleTemplates(Engine& engine);

// Adds the spawner around the player and finishes the customer's set-up that the phone began.
StreetPeople AddStreetPeople(Engine& engine, const KotaRefs& refs, const PhoneUi& phone);

}  // namespace narik
