/*
 * Builds staged scenes of two sorts: a passenger with a parked scooter, and a phone showing
 * finished rides. The passenger scene is assembled by hand: scooter, customer and order objects
 * are made and wired together, and only then is an order accepted and a character drawn. The
 * history scene reuses the order test town, fills the store beforehand and lets a small timed
 * component work the phone.
 */
#include "scenes/dev/CustomerTestScenes.h"

#include <string>

#include "core/GameLayers.h"
#include "core/StoreKeys.h"
#include "orders/AnimasiHP.h"
#include "orders/Kiv_OrderManager.h"
#include "orders/NPCNaikMotor.h"
#include "orders/RandomizeNPCChar.h"
#include "orders/RideHistoryEntry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/data/CustomerRoster.h"
#include "scenes/dev/OrderTestScene.h"
#include "scenes/kota/KotaScene.h"
#include "scenes/kota/PhoneUi.h"
#include "scenes/kota/StreetPeople.h"
#include "scenes/templates/MotorcycleTemplate.h"

namespace narik {

namespace {

void AddSun(Engine& e) {
    GameObject& sun = e.CreateObject("Sun");
    sun.transform().SetRotation(Quat::Euler({45.f, -40.f, 0}));
    auto& light = sun.AddComponent<Light>(LightType::Directional, Color{1.f, 0.95f, 0.86f}, 1.05f);
    // Sky and ambient light are set only when the engine offers render settings; otherwise the
    // scene has just the directional light.
    if (auto* settings = e.service<RenderSettings>()) {
        settings->skybox = Material::Create("Sky", Color::White(), ShaderKind::Sky);
        settings->sun = light.RefAs<Light>();
        settings->ambientIntensity = 0.95f;
    }
}

// Drawing and collision are separate objects. The collider is one flat box whose top is at -0.25 +
// 0.25 = 0, level with the drawn road. The pavements are drawn at -0.2 + 0.25 = 0.05, a 5 cm step
// that physics does not know.
void AddStreet(Engine& e) {
    MeshBuilder visual("Jalan");
    visual.Box({0, -0.25f, 0}, {12.f, 0.5f, 80.f}, Color::Hex(0x3b3d42));
    visual.Box({0, 0.005f, 0}, {0.15f, 0.5f, 80.f}, Color::Hex(0xeeeeee));
    visual.Box({-10.f, -0.2f, 0}, {8.f, 0.5f, 80.f}, Color::Hex(0xc9c2b4));
    visual.Box({10.f, -0.2f, 0}, {8.f, 0.5f, 80.f}, Color::Hex(0xc9c2b4));
    visual.Box({-18.f, 4.f, 6.f}, {8.f, 8.f, 14.f}, Color::Hex(0xf2a48a));
    visual.Box({-18.f, 3.f, -10.f}, {8.f, 6.f, 14.f}, Color::Hex(0x9fd8c0));
    GameObject& street = e.CreateObject("Jalan");
    street.layer = layers::kJalanan;
    street.AddComponent<MeshRenderer>(visual.Build(), Material::Create("Jalan", Color::White()));
    GameObject& ground = e.CreateObject("Tanah");
    ground.transform().SetPosition({0, -0.25f, 0});
    ground.AddComponent<BoxCollider>(Vec3{40.f, 0.5f, 80.f});
}

// A customer who has just got on: the order accepted, the scooter standing in reach.
void BuildPenumpang(Engine& e, bool woman) {
    AddSun(e);
    AddStreet(e);
    RegisterStreetPeopleTemplates(e);
    KotaRefs refs;
    refs.motor = BuildMotorcycle(e, {2.f, 0.f, 0.f}, 0.f);
    refs.motor.rider->SetActive(true);
    // Held upright as if the rider's feet were down: nobody rides it in this scene.
    refs.motor.body->SetIsKinematic(true);
    refs.customer = &e.CreateObject("Customer");
    refs.customer->tag = "NPC";
    refs.customer->layer = layers::kNPC;
    refs.customer->AddComponent<CapsuleCollider>(0.35f, 1.7f, 1, Vec3{0, 0.85f, 0});
    refs.customer->AddComponent<Rigidbody>(60.f);
    refs.customerIndicator = &e.CreateObject("IndikatorLokasi", &refs.customer->transform());

    PhoneUi phone;
    phone.orders =
        &e.CreateObject("OrderManager", &refs.motor.root->transform()).AddComponent<Kiv_OrderManager>();
    phone.randomNPC = &refs.customer->AddComponent<RandomizeNPCChar>();
    // The characters have to be in place before the draw further down.
    for (const scenes::RosterEntry& entry : scenes::CustomerRoster())
        phone.randomNPC->customer.push_back(entry.character);
    phone.seat = &refs.customer->AddComponent<NPCNaikMotor>();
    // The seat and the order manager are given the same character picker, so both refer to the one
    // passenger drawn below.
    phone.seat->orderManager = phone.orders;
    phone.seat->randomNPC = phone.randomNPC;
    phone.orders->randomNPC = phone.randomNPC;
    phone.orders->customer = refs.customer;
    AddStreetPeople(e, refs, phone);

    // Marks an order as received by hand, so that accepting it needs no wait for a real one.
    phone.orders->dapatOrderan = true;
    phone.orders->TerimaOrderan();
    // Draws at least once in either scene. The plain one keeps the first character, man or woman;
    // the other redraws until a woman comes up, so the roster must hold at least one for the loop
    // to end.
    do phone.randomNPC->RandomTheNPC();
    while (woman && phone.randomNPC->current()->jenisKelamin != JenisKelamin::wanita);
    // 0.9 to the side of the scooter and 0.5 along it, about 1.03 m away.
    refs.customer->transform().SetPosition({2.9f, 0.f, -0.5f});

    // A woman sits side-saddle with her legs to the left: she is seen from the left.
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition(woman ? Vec3{-1.8f, 1.9f, -3.4f} : Vec3{5.6f, 1.9f, -3.6f});
    cam.transform().LookAt({2.f, 0.9f, -0.3f});
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 45.f;
    camera.cullingMask = layers::kSeenByWorldCameras;
}

// Plays the phone to its history screen a moment after the scene starts.
class RiwayatDirector : public Component {
  public:
    AnimasiHP* phone = nullptr;
    void Update() override {
        if (!phone || step_ > 2) return;
        const float t = static_cast<float>(time().time);
        // Separate ifs rather than else-ifs: should the first frame come as late as 2.5 s, all
        // three steps run in that one Update, still in order.
        if (step_ == 0 && t > 0.3f) phone->BukaHP(), ++step_;
        if (step_ == 1 && t > 1.2f) phone->OpenOjolApp(), ++step_;
        if (step_ == 2 && t > 2.f) phone->TombolHistory(), ++step_;
    }

  private:
    int step_ = 0;
};

void SeedHistory(Engine& e) {
    KeyValueStore* store = e.service<KeyValueStore>();
    // A store that already holds rides is left alone, so existing history survives and starting
    // the scene again adds no duplicates.
    if (!store || store->GetInt(keys::kJumlahHistory, 0) > 0) return;
    // The sentences come from the review sets and the ratings match them: a 4 takes its text from
    // index 3. The two-star entry joins two sentences into one longer review.
    const RideHistoryEntry rides[] = {
        {"Budi Santoso", "Mantap, cepat dan aman. Makasih, Bang!", "18500", 4},
        {"Siti Rahmawati", "Luar biasa! Cepat, aman, ramah. Bintang lima!", "22000", 5},
        {"Pak Slamet", "Biasa saja, yang penting sampai.", "9000", 3},
        {"Dewi Lestari", "Bawanya kurang hati-hati, sempat nyenggol. Tolong lebih pelan di tikungan ya, Mas.",
         "12500", 2},
        {"Agus Setiawan", "Driver terbaik, saya sampai lebih cepat dari perkiraan.", "30500", 5},
        {"Oma Lien", "Makasih banyak, Pak. Semoga rezekinya lancar!", "15000", 5},
    };
    int i = 0;
    for (const RideHistoryEntry& ride : rides) ride.Save(*store, i++);
    // The entries were saved under 0 to 5, so i now stands at 6, which is the count.
    store->SetInt(keys::kJumlahHistory, i);
}

void BuildRiwayat(Engine& e) {
    // Seeded before the town is built, so the rides are in the store by the time the phone opens
    // its history.
    SeedHistory(e);
    PhoneUi ui = BuildOrderTestScene(e);
    e.CreateObject("Sutradara").AddComponent<RiwayatDirector>().phone = ui.phone;
}

}  // namespace

// The lambdas fix the flag, as a registered builder receives only the engine.
void RegisterCustomerTestScenes(Engine& engine) {
    engine.RegisterScene("PenumpangTest", [](Engine& e) { BuildPenumpang(e, false); });
    engine.RegisterScene("PenumpangWanitaTest", [](Engine& e) { BuildPenumpang(e, true); });
    engine.RegisterScene("RiwayatTest", BuildRiwayat);
}

}  // namespace narik
