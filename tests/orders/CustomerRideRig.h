#pragma once

#include <memory>
#include <string>

#include "core/GameLayers.h"
#include "motorcycle/RideTestRig.h"
#include "orders/HelmCustomer.h"
#include "orders/Kiv_OrderManager.h"
#include "orders/NPCNaikMotor.h"
#include "orders/RandomizeNPCChar.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/HumanoidBuilder.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/templates/PedestrianTemplate.h"
#include "tests/support/Play.h"
#include "traffic/NPCSpawner.h"

namespace narik::test {

// The scooter on its flat test road with a customer waiting beside its path: Budi (male,
// "Customer_0") and Siti (female, "Customer_1"), their pedestrian copies, the order manager below
// the motorcycle, the destination marker and the pedestrian spawner.
struct CustomerRideRig : RideTestRig {
    KeyValueStore& store = engine.services().Provide<KeyValueStore>(KeyValueStore::OpenInMemory());
    GameObject* customer = nullptr;
    GameObject* indicator = nullptr;
    GameObject* tujuan = nullptr;
    GameObject* tujuanTrigger = nullptr;
    Transform* seat = nullptr;
    Kiv_OrderManager* orders = nullptr;
    RandomizeNPCChar* picker = nullptr;
    NPCNaikMotor* naik = nullptr;
    NPCSpawner* spawner = nullptr;

    static constexpr float kSideOffset = 0.9f;  // inside the motorcycle's reach, clear of its body

    CustomerRideRig() {
        InstallNavigation(engine);
        UseGameLayers(
            engine);  // the customers stand on the game's road area, which the new service must know
        for (int i = 0; i < 2; ++i) {
            engine.RegisterTemplate("Customer_" + std::to_string(i), [i](Engine& e) -> GameObject& {
                GameObject& body = Figure(e, "Customer_" + std::to_string(i), i);
                Transform* head = body.transform().FindDeep("Head");
                GameObject& helm = e.CreateObject("Helm", head);
                helm.transform().SetLocalPosition({0, 0.27f, 0});
                helm.AddComponent<MeshRenderer>(
                    MeshBuilder::MakeBox({0.33f, 0.2f, 0.34f}, Color::Hex(0x1f5faa)), nullptr);
                helm.AddComponent<HelmCustomer>();
                return body;
            });
            engine.RegisterTemplate("Pejalan_" + std::to_string(i), [i](Engine& e) -> GameObject& {
                GameObject& body = Figure(e, "Pejalan_" + std::to_string(i), i);
                EquipPedestrian(e, body, i == 0 ? Gender::MALE : Gender::FEMALE);
                return body;
            });
        }
        GameObject& spawnerObject = engine.CreateObject("NPCSpawner");
        spawner = &spawnerObject.AddComponent<NPCSpawner>();
        spawner->npcPrefabs = {"Pejalan_0", "Pejalan_1"};
        spawner->maxNPCCount = 0;  // only delivered customers in these tests

        seat = &engine.CreateObject("PosisiCustomer", &bike.root->transform()).transform();
        seat->SetLocalPosition({0, -0.04f, -0.66f});

        tujuan = &engine.CreateObject("TujuanCustomer");
        tujuanTrigger = &engine.CreateObject("TujuanTrigger", &tujuan->transform());
        tujuanTrigger->tag = "TujuanNPC";
        tujuanTrigger->layer = layers::kIgnoreRaycast;
        tujuanTrigger->transform().SetLocalPosition({0, 1.5f, 0});
        tujuanTrigger->AddComponent<BoxCollider>(Vec3{5.f, 3.f, 5.f}).SetIsTrigger(true);
        tujuan->SetActive(false);

        customer = &engine.CreateObject("Customer");
        customer->tag = "NPC";
        customer->layer = layers::kNPC;
        auto& capsule = customer->AddComponent<CapsuleCollider>(0.35f, 1.7f, 1, Vec3{0, 0.85f, 0});
        auto& body = customer->AddComponent<Rigidbody>(60.f);
        body.SetConstraints(kFreezeRotation);
        indicator = &engine.CreateObject("IndikatorLokasi", &customer->transform());
        indicator->transform().SetLocalPosition({0, 2.5f, 0});
        picker = &customer->AddComponent<RandomizeNPCChar>();
        picker->customer = {{"Budi Santoso", "Customer_0", JenisKelamin::pria, JenisCustomer::dewasa},
                            {"Siti Rahmawati", "Customer_1", JenisKelamin::wanita, JenisCustomer::dewasa}};
        naik = &customer->AddComponent<NPCNaikMotor>();
        customer->SetActive(false);

        GameObject& manager = engine.CreateObject("OrderManager", &bike.root->transform());
        orders = &manager.AddComponent<Kiv_OrderManager>();
        orders->customer = customer;
        orders->tujuanCustomer = tujuan;
        orders->randomNPC = picker;
        orders->getOrderanPersentage = 0.f;  // orders come only when a test makes one

        naik->customerPos = seat;
        naik->rbMotor = bike.body;
        naik->npcSpawner = spawner;
        naik->orderManager = orders;
        naik->randomNPC = picker;
        naik->indikatorLokasiNPC = indicator;
        naik->rbCustomer = &body;
        naik->colliderCustomer = &capsule;
        Run(0.1f);
    }

    static GameObject& Figure(Engine& e, const std::string& name, int i) {
        HumanoidLook look;
        look.shirt = Color::Hex(i == 0 ? 0x8a3b12 : 0x2e8b7a);
        return BuildHumanoid(e, name, look);
    }

    // An order for roster character `character`, waiting `ahead` metres in front of the motorcycle
    // and beside its path.
    void OfferOrder(int character, float ahead) {
        orders->dapatOrderan = true;
        customer->SetActive(true);
        do picker->RandomTheNPC();  // drawn as the game draws, until it is the one the test wants
        while (picker->randomCharIndex != character);
        PlaceCustomer(ahead);
    }
    void PlaceCustomer(float ahead) {
        const Vec3 at = bike.root->transform().position() + Vec3{kSideOffset, 0.f, ahead};
        customer->transform().SetPositionAndRotation(at, Quat::Identity());
    }
    bool Aboard() const { return NPCNaikMotor::npcOnMotor; }
    // Runs physics steps until the customer's body overlaps the motorcycle's reach.
    bool RunUntilInReach(float limit) {
        Transform* reach = bike.root->transform().FindDeep("MotorTrigger");
        return RunUntilFlag(
            [&] {
                const Vec3 local = reach->InverseTransformPoint(customer->transform().position());
                return std::abs(local.z) < 1.2f;
            },
            limit);
    }
    bool RunUntilFlag(const std::function<bool()>& done, float limit) {
        return test::RunUntil(engine, done, limit, kFrame);
    }
};

}  // namespace narik::test
