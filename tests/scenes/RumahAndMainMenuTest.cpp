#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "scenes/data/CustomerRoster.h"
#include "scenes/menu/MainMenuScene.h"
#include "scenes/rumah/RumahScene.h"
#include "scenes/templates/CharacterTemplates.h"
#include "support/TempDir.h"

namespace narik {
namespace {

// Members are destroyed in reverse order, so the engine goes before the directory its services
// were pointed at. Keep the directory declared first.
struct Headless {
    test::TempDir dir{"narik-room"};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(3);
    Headless() {
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        InstallPlatformServices(*engine, options);
        InstallNullRenderer(*engine);
    }
};

TEST(RumahScene, room_has_the_bed_wardrobe_and_door_the_player_uses) {
    Headless h;
    RumahRefs r = BuildRumah(*h.engine);
    h.engine->Frame(1.f / 60);
    struct Case {
        const char* tag;
        GameObject* object;
    };
    for (Case c : {Case{"Kasur", r.kasur}, Case{"Lemari", r.lemari}, Case{"PindahScene", r.door}}) {
        ASSERT_NE(c.object, nullptr) << c.tag;
        EXPECT_EQ(c.object->tag, c.tag);
        auto* collider = c.object->GetComponent<Collider>();
        ASSERT_NE(collider, nullptr) << c.tag;
        EXPECT_TRUE(collider->isTrigger()) << c.tag;
        // Exactly one object may carry the tag, so a lookup by tag cannot land on a different
        // object from the one in the refs.
        EXPECT_EQ(h.engine->FindGameObjectsWithTag(c.tag).size(), 1u) << c.tag;
    }
    ASSERT_NE(r.wardrobeCamera, nullptr);
    // The wardrobe camera must exist but start switched off.
    EXPECT_FALSE(r.wardrobeCamera->gameObject().activeSelf());
    ASSERT_NE(r.dressingSpot, nullptr);
    ASSERT_NE(r.player.root, nullptr);
    // The player stands inside the room, on its floor.
    const Vec3 p = r.player.root->transform().position();
    // The limits are measured from the origin to either side, so the player must stand within an
    // area 4.6 wide and 5.4 deep around it.
    EXPECT_LT(std::abs(p.x), 2.3f);
    EXPECT_LT(std::abs(p.z), 2.7f);
    EXPECT_NEAR(p.y, 0.f, 0.2f);
}

TEST(MainMenuScene, play_loads_the_street_and_quit_quits) {
    Headless h;
    bool streetBuilt = false;
    // This street only raises a flag, so the test can tell that play loaded it without building
    // the city. The flag is captured by reference and must outlive the engine's use of the scene.
    h.engine->RegisterScene("Kota", [&streetBuilt](Engine&) { streetBuilt = true; });
    h.engine->RegisterScene("MainMenu", [](Engine& e) { BuildMainMenu(e); });
    ASSERT_TRUE(h.engine->LoadScene("MainMenu"));
    h.engine->Frame(1.f / 60);
    MainMenuRefs menu;
    // The registered builder drops what BuildMainMenu returns, so the refs are filled again here
    // by button name. A renamed button stays null and is caught by the assertions below.
    for (auto* b : h.engine->FindObjectsOfType<Button>())
        if (b->gameObject().name == "TombolMain")
            menu.play = b;
        else if (b->gameObject().name == "TombolKeluar")
            menu.quit = b;
        else if (b->gameObject().name == "TombolKredit")
            menu.credits = b;
    ASSERT_NE(menu.credits, nullptr);
    menu.credits->onClick.Invoke();
    GameObject* credits = nullptr;
    for (GameObject* o : h.engine->AllObjects(true))
        if (o->name == "PanelKredit") credits = o;
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->activeSelf());
    ASSERT_NE(menu.quit, nullptr);
    // Quitting only raises a request that can be read back; the engine keeps running, which lets
    // the play button be tried after it.
    menu.quit->onClick.Invoke();
    EXPECT_TRUE(h.engine->quitRequested());
    ASSERT_NE(menu.play, nullptr);
    menu.play->onClick.Invoke();
    // The click is followed by a frame before the checks, so the scene change need not happen
    // inside the click itself.
    h.engine->Frame(1.f / 60);
    EXPECT_TRUE(streetBuilt);
    EXPECT_EQ(h.engine->activeSceneName(), "Kota");
}

TEST(CharacterTemplates, every_customer_rides_with_a_helmet_and_every_pedestrian_walks_without) {
    Headless h;
    RegisterCharacterTemplates(*h.engine);
    const int count = static_cast<int>(scenes::CustomerRoster().size());
    ASSERT_GE(count, 16);
    for (int i = 0; i < count; ++i) {
        GameObject* rider = h.engine->Instantiate(scenes::CustomerTemplateName(i));
        GameObject* walker = h.engine->Instantiate(scenes::PedestrianTemplateName(i));
        ASSERT_NE(rider, nullptr) << i;
        ASSERT_NE(walker, nullptr) << i;
        // The search goes through the whole hierarchy and not just direct children, so the helmet
        // may hang from a head deep in the body.
        EXPECT_NE(rider->transform().FindDeep("Helm"), nullptr) << i;
        EXPECT_EQ(walker->transform().FindDeep("Helm"), nullptr) << i;
        EXPECT_EQ(walker->tag, "NPC");
        for (GameObject* body : {rider, walker}) {
            auto* animator = body->GetComponent<Animator>();
            ASSERT_NE(animator, nullptr) << i;
            // Both bodies must start standing still, with neither pose flag set, so that whoever
            // spawns them decides what they do.
            EXPECT_FALSE(animator->GetBool("sit"));
            EXPECT_FALSE(animator->GetBool("walk"));
        }
    }
}

}  // namespace
}  // namespace narik
