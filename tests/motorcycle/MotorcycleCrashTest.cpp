/*
 * Checks what a collision costs: comfort score for a customer on board, and engine points, a sound
 * and a crash count above a speed threshold. CrashRig builds a riderless scooter with silent audio
 * and an order manager below it. Hit sets a speed and hands the contact to the collider directly,
 * so the impact speed is exact and no real collision is needed. The last test instead lets physics
 * carry the scooter through a traffic light's trigger box.
 */
#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "motorcycle/MotorStatus.h"
#include "motorcycle/MotorcycleCollider.h"
#include "orders/Kiv_OrderManager.h"
#include "orders/NPCNaikMotor.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/physics/Collision.h"
#include "scenes/AudioSetup.h"
#include "shell/AudioManager.h"
#include "tests/motorcycle/RideTestRig.h"
#include "traffic/LaluLintasManager.h"
#include "traffic/LampuLaluLintas.h"

namespace narik {
namespace {

using test::RideTestRig;

// The scooter with its crash threshold, a customer's order manager below it and the sound effects.
struct CrashRig {
    // Has to stay the first member: members are initialised in order of declaration, and the
    // references below bind to parts of this rig.
    RideTestRig rig{false};
    MotorcycleCollider& contacts = *rig.bike.contacts;
    MotorStatus& status = *rig.bike.status;
    Kiv_OrderManager* orders = nullptr;

    CrashRig() {
        AudioDevice::Install(rig.engine, /*silent=*/true);
        SoundBank::Install(rig.engine);
        CreateAudioManager(rig.engine);
        contacts.thresholdFall = 6.f;
        orders = &rig.engine.CreateObject("OrderManager", &rig.bike.root->transform())
                      .AddComponent<Kiv_OrderManager>();
        rig.Run(0.1f);
    }
    // The flag is static and outlives the rig, so a test that sets it would otherwise leave a
    // customer aboard for the next one.
    ~CrashRig() { NPCNaikMotor::npcOnMotor = false; }
    // Counts the one-shots playing now, so tests compare with a count taken beforehand.
    std::size_t Sounds() const { return AudioManager::instance->SFXSource->oneShotsPlaying(); }
    GameObject& Thing(const std::string& tag) {
        GameObject& o = rig.engine.CreateObject(tag);
        o.tag = tag;
        o.AddComponent<BoxCollider>(Vec3{1, 1, 1});
        return o;
    }
    // A contact with `other` while the body moves at `speed` m/s.
    void Hit(GameObject& other, float speed) {
        rig.bike.body->SetVelocity({0, 0, speed});
        // Called by hand so that the component has run a physics update with the new velocity
        // before the contact arrives.
        contacts.FixedUpdate();
        Collision c;
        c.gameObject = &other;
        c.collider = other.GetComponent<Collider>();
        contacts.OnCollisionEnter(c);
    }
};

TEST(MotorcycleCrash, a_bump_carrying_a_customer_costs_a_fifth_of_the_speed_and_nothing_else) {
    CrashRig r;
    NPCNaikMotor::npcOnMotor = true;
    GameObject& car = r.Thing("Mobil");
    const std::size_t before = r.Sounds();
    r.Hit(car, 4.f);
    // 4 m/s is under the threshold of 6, yet still costs 4 / 5 = 0.8 points, leaving 99.2.
    EXPECT_FLOAT_EQ(r.orders->d_CrashingScore, 100.f - 4.f / 5.f);
    EXPECT_EQ(r.status.statMesin, 100);
    EXPECT_EQ(r.Sounds(), before);
    EXPECT_EQ(r.contacts.crashes(), 0);
    EXPECT_EQ(r.contacts.hits(), 1);
}

TEST(MotorcycleCrash, exactly_at_the_threshold_is_no_crash_just_above_it_is) {
    CrashRig r;
    GameObject& wall = r.Thing("Building");
    const std::size_t before = r.Sounds();
    r.Hit(wall, 6.f);
    EXPECT_EQ(r.contacts.crashes(), 0);
    EXPECT_EQ(r.Sounds(), before);
    r.Hit(wall, 6.01f);
    EXPECT_EQ(r.contacts.crashes(), 1);
    EXPECT_EQ(r.Sounds(), before + 1) << "CarHit";
}

TEST(MotorcycleCrash, only_buildings_cars_and_pedestrians_count_and_no_ride_no_score) {
    CrashRig r;
    GameObject& pole = r.Thing("Untagged");
    // 20 m/s is far above the threshold, so only the tag can keep this contact from counting.
    r.Hit(pole, 20.f);
    EXPECT_EQ(r.contacts.hits(), 0);
    // A pedestrian's tag sits on its first collider.
    GameObject& walker = r.rig.engine.CreateObject("Pejalan");
    GameObject& body = r.rig.engine.CreateObject("Badan", &walker.transform());
    body.tag = "NPC";
    body.AddComponent<BoxCollider>(Vec3{0.5f, 1.7f, 0.5f});
    // The contact names the parent, which has neither the tag nor a collider of its own, so it
    // counts only if the child's are looked up.
    r.Hit(walker, 20.f);
    EXPECT_EQ(r.contacts.hits(), 1);
    EXPECT_EQ(r.contacts.crashes(), 1);
    EXPECT_FLOAT_EQ(r.orders->d_CrashingScore, 100.f) << "no customer aboard";
}

TEST(MotorcycleCrash, a_riderless_crash_above_the_threshold_still_sounds_and_wears_the_engine) {
    CrashRig r;
    GameObject& wall = r.Thing("Building");
    // Riderless: the engine loses 0..19 points on average about ten; a few hits make it certain.
    const std::size_t before = r.Sounds();
    // If the losses 0 to 19 are equally likely, five zeros in a row come once in 3.2 million runs.
    // The worst total is 95, so the engine stays above zero.
    for (int i = 0; i < 5; ++i) r.Hit(wall, 20.f);
    EXPECT_LT(r.status.statMesin, 100);
    EXPECT_GE(r.status.statMesin, 100 - 5 * 19);
    EXPECT_GE(r.Sounds(), before + 1);
    EXPECT_EQ(r.contacts.crashes(), 5);
}

TEST(MotorcycleCrash, riding_through_a_lights_detection_box_reports_to_its_light) {
    CrashRig r;
    GameObject& crossing = r.rig.engine.CreateObject("Persimpangan");
    auto& manager = crossing.AddComponent<LaluLintasManager>();
    GameObject& post = r.rig.engine.CreateObject("LampuLaluLintas", &crossing.transform());
    auto& light = post.AddComponent<LampuLaluLintas>();
    light.laluLintasManager = &manager;
    light.indexLampu = 0;
    // The light's index must match its place in this list, here 0 for the first entry.
    manager.listLampuLaluLintas.push_back(&light);
    GameObject& detect = r.rig.engine.CreateObject("Deteksi", &post.transform());
    detect.tag = "LampuLaluLintas";
    detect.layer = layers::kIgnoreRaycast;
    detect.transform().SetPosition({0, 1.5f, 10.f});
    detect.AddComponent<BoxCollider>(Vec3{6.f, 3.f, 2.f}).SetIsTrigger(true);
    r.rig.Run(0.1f);
    r.rig.bike.body->SetVelocity({0, 0, 8.f});
    // The box spans z from 9 to 11, a little over a second from the origin at 8 m/s, so 3 seconds
    // leave room for slowing down.
    r.rig.RunUntil([&] { return manager.indexLampuPlayer == 0; }, 3.f);
    EXPECT_EQ(manager.indexLampuPlayer, 0) << "entered at light 0";
    EXPECT_TRUE(manager.verdicts().empty()) << "reported once, though the scooter has several colliders";
}

}  // namespace
}  // namespace narik
