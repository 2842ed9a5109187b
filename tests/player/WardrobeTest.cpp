/*
 * Plays the wardrobe in the room through its own buttons and checks what the character wears, what
 * the labels say and what is written to the store. RoomRun starts the whole game on a data
 * directory, and Open brings the player into reach and taps the wardrobe's button, which has to
 * happen before the option buttons can be tapped. Worn meshes are compared by address with the
 * meshes of the options, so a match means the same mesh and not a similar one. The restart test
 * builds a second RoomRun on the directory the first one wrote to. Further tests cover bad saved
 * indices, the handover of camera, screen and movement, and turning the character by dragging.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshPart.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/LemariGantiBaju.h"
#include "player/OutfitManager.h"
#include "player/PlayerMovement.h"
#include "scenes/GameScenes.h"
#include "scenes/data/Outfits.h"
#include "tests/support/Play.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The room as the game loads it, headless, on a store in a data directory that outlives the engine,
// so a second RoomRun on the same directory is the game started again.
struct RoomRun {
    // The engine owns the services, so the raw store and wardrobe pointers below are good only as
    // long as this RoomRun lives.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(7);
    KeyValueStore* store = nullptr;
    LemariGantiBaju* lemari = nullptr;

    explicit RoomRun(const test::TempDir& dir) {
        // Opened from the directory rather than in memory, so that what one run flushes can be
        // read by the next.
        store = &engine->services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        InstallPlatformServices(*engine, options);
        RegisterGameScenes(*engine);
        engine->LoadScene("Rumah");
        // A few frames for the room's components to start before the wardrobe is looked up.
        Run(0.2f);
        // The scene may hold more than one such component; the one with its button connected is
        // kept. If none has it, the pointer stays null, which some tests assert on first.
        for (auto* l : engine->FindObjectsOfType<LemariGantiBaju>())
            if (l->tombolGantiBaju) lemari = l;
    }
    void Run(float seconds) { test::RunSeconds(*engine, seconds, kFrame); }
    GameObject* Find(const std::string& name) const { return engine->Find(name); }
    bool Tap(const std::string& name) { return test::Tap(*engine, Find(name), kFrame); }
    // Into the wardrobe's reach, then its button.
    bool Open() {
        GameObject* trigger = engine->FindWithTag("Lemari");
        if (!trigger) return false;
        const Vec3 at = trigger->transform().position();
        // The component sits on the character, so moving its transform moves the player into the
        // trigger; the frames after it let the button appear.
        lemari->transform().SetPosition({at.x, 0.f, at.z});
        Run(0.2f);
        return Tap("TombolGantiBaju");
    }
    // Label objects are named after the category, so Helm is read from NamaHelm. A missing label
    // gives a marker text that matches no option name.
    std::string Shown(const std::string& category) const {
        GameObject* o = Find("Nama" + category);
        const Text* t = o ? o->GetComponentInChildren<Text>() : nullptr;
        return t ? t->text : "<hidden>";
    }
};

// The mesh the figure wears on `joint` of `part`.
const Mesh* Worn(const SkinnedMeshPart* part, const std::string& joint) {
    // The result is the mesh's address, not its content, and is null when the part is missing or
    // has no piece on that joint.
    const MeshRenderer* r = part ? part->PieceOn(joint) : nullptr;
    return r ? r->mesh.get() : nullptr;
}

// The mesh option `name` of `options` has on `joint`.
const Mesh* OptionMesh(const std::vector<SkinnedMeshPart*>& options, const std::string& name,
                       const std::string& joint) {
    // Options are found by object name, which works because names within a category are distinct;
    // the fresh-game test checks that.
    for (const SkinnedMeshPart* o : options)
        if (o->gameObject().name == name) return Worn(o, joint);
    return nullptr;
}

struct Category {
    std::string name;  // the wardrobe's row
    std::vector<scenes::OutfitOption> options;
};

// The order matters: the restart test picks categories by position, with 0 the helmets, 1 the
// shirts, 2 the trousers and 3 the shoes.
std::vector<Category> Categories() {
    return {{"Helm", scenes::HelmetOptions()},
            {"Baju", scenes::ShirtOptions()},
            {"Celana", scenes::TrouserOptions()},
            {"Sepatu", scenes::ShoeOptions()}};
}

TEST(Wardrobe, a_fresh_game_wears_the_first_option_of_every_category_and_offers_at_least_five_of_each) {
    test::TempDir dir("narik-wardrobe");
    RoomRun room(dir);
    ASSERT_NE(room.lemari, nullptr);
    LemariGantiBaju& l = *room.lemari;
    ASSERT_NE(l.currentHelmet(), nullptr);
    EXPECT_EQ(l.currentHelmet()->name, scenes::HelmetOptions().front().name);
    // The helmet is a separate object hung on the head bone, while shirt, trousers and shoes are
    // meshes swapped on parts of the figure. That is why the helmet is checked by name and parent.
    EXPECT_EQ(l.currentHelmet()->transform().parent(), l.headBonePos);
    EXPECT_EQ(Worn(l.meshBaju, "Spine"), Worn(l.meshBajuBaru.front(), "Spine"));
    EXPECT_EQ(Worn(l.meshCelana, "LeftUpperLeg"), Worn(l.meshCelanaBaru.front(), "LeftUpperLeg"));
    EXPECT_EQ(Worn(l.meshSepatu, "Sepatu"), Worn(l.meshSepatuBaru.front(), "Sepatu"));
    for (const Category& c : Categories()) {
        EXPECT_GE(c.options.size(), 5u) << c.name;
        // Compares each pair once. Names must differ because labels, helmets and mesh lookups are
        // all matched by name.
        for (std::size_t i = 0; i < c.options.size(); ++i)
            for (std::size_t j = i + 1; j < c.options.size(); ++j)
                EXPECT_NE(c.options[i].name, c.options[j].name) << c.name;
    }
    EXPECT_FALSE(room.store->HasKey("HelmetIndex")) << "nothing is written before a change";
}

TEST(Wardrobe, wrap_index_steps_round_at_either_end) {
    struct Case {
        int index, count, wrapped;
    };
    // One step past the end comes back to 0 and one step before the start goes to count − 1: 3 of
    // 3 gives 0, −1 of 3 gives 2. Indices already in range stay as they are.
    for (Case c : {Case{3, 3, 0}, Case{-1, 3, 2}, Case{1, 3, 1}, Case{0, 3, 0}, Case{2, 3, 2}, Case{5, 5, 0},
                   Case{-1, 5, 4}})
        EXPECT_EQ(LemariGantiBaju::WrapIndex(c.index, c.count), c.wrapped) << c.index << " of " << c.count;
}

TEST(Wardrobe, left_from_the_first_option_shows_the_last_and_right_from_the_last_shows_the_first) {
    test::TempDir dir("narik-wardrobe");
    RoomRun room(dir);
    ASSERT_TRUE(room.Open());
    for (const Category& c : Categories()) {
        const std::string first = c.options.front().name;
        const std::string last = c.options.back().name;
        EXPECT_EQ(room.Shown(c.name), first) << c.name;
        // Each category walks the same path: from 0 left to the last, right back to 0, right again
        // to 1. It therefore ends on its second option, which the checks after the loop compare
        // with what is worn.
        ASSERT_TRUE(room.Tap("Tombol" + c.name + "Kiri")) << c.name;
        EXPECT_EQ(room.Shown(c.name), last) << c.name;
        ASSERT_TRUE(room.Tap("Tombol" + c.name + "Kanan")) << c.name;
        EXPECT_EQ(room.Shown(c.name), first) << c.name;
        ASSERT_TRUE(room.Tap("Tombol" + c.name + "Kanan")) << c.name;
        EXPECT_EQ(room.Shown(c.name), c.options[1].name) << c.name;
    }
    // The shirt worn is the one shown.
    const LemariGantiBaju& l = *room.lemari;
    // The label and the mesh are changed separately, so a label that moved on without the clothes
    // would show up here.
    EXPECT_EQ(Worn(l.meshBaju, "Spine"), OptionMesh(l.meshBajuBaru, room.Shown("Baju"), "Spine"));
    EXPECT_EQ(l.currentHelmet()->name, room.Shown("Helm"));
}

TEST(Wardrobe, every_change_writes_all_four_keys_at_once_and_the_outfit_is_worn_again_after_a_restart) {
    test::TempDir dir("narik-wardrobe");
    const std::vector<Category> categories = Categories();
    {
        // The inner scope ends the first game, engine and store included, before the second one
        // opens the same directory.
        RoomRun room(dir);
        ASSERT_TRUE(room.Open());
        ASSERT_TRUE(room.Tap("TombolHelmKanan"));  // only the helmet
        EXPECT_EQ(room.store->PendingCount(), 0u) << "flushed with the change";
        struct Key {
            const char* name;
            int value;
        };
        // Only the helmet was touched, yet the other three keys must exist with 0. Reading with a
        // default of −1 keeps an absent key from passing as a stored 0.
        for (Key k :
             {Key{"HelmetIndex", 1}, Key{"BajuIndex", 0}, Key{"CelanaIndex", 0}, Key{"SepatuIndex", 0}}) {
            EXPECT_TRUE(room.store->HasKey(k.name)) << k.name;
            EXPECT_EQ(room.store->GetInt(k.name, -1), k.value) << k.name;
        }
        // From 0, two steps right reach shirt 2, one step left wraps to the last pair of trousers
        // and three steps right reach shoes 3. Four different journeys make a mix-up between keys
        // visible.
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(room.Tap("TombolBajuKanan"));
        ASSERT_TRUE(room.Tap("TombolCelanaKiri"));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(room.Tap("TombolSepatuKanan"));
        EXPECT_EQ(room.store->GetInt("BajuIndex", -1), 2);
        EXPECT_EQ(room.store->GetInt("CelanaIndex", -1), static_cast<int>(categories[2].options.size()) - 1);
        EXPECT_EQ(room.store->GetInt("SepatuIndex", -1), 3);
        EXPECT_EQ(room.store->PendingCount(), 0u);
    }
    RoomRun again(dir);
    ASSERT_NE(again.lemari, nullptr);
    const LemariGantiBaju& l = *again.lemari;
    ASSERT_NE(l.currentHelmet(), nullptr);
    // Checked before the wardrobe is opened, so the outfit must come back with the room itself and
    // not on opening the panel.
    EXPECT_EQ(l.currentHelmet()->name, categories[0].options[1].name);
    EXPECT_EQ(Worn(l.meshBaju, "Spine"), OptionMesh(l.meshBajuBaru, categories[1].options[2].name, "Spine"));
    EXPECT_EQ(Worn(l.meshCelana, "Hips"),
              OptionMesh(l.meshCelanaBaru, categories[2].options.back().name, "Hips"));
    EXPECT_EQ(Worn(l.meshSepatu, "Sepatu"),
              OptionMesh(l.meshSepatuBaru, categories[3].options[3].name, "Sepatu"));
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(again.Shown("Baju"), categories[1].options[2].name);
    EXPECT_EQ(again.Shown("Sepatu"), categories[3].options[3].name);
}

TEST(Wardrobe, a_saved_index_beyond_the_options_wears_the_first) {
    test::TempDir dir("narik-wardrobe");
    {
        // The store is written and closed in its own scope before the game opens it. One index
        // lies above the range and one below, since both must fall back to the first option.
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt("HelmetIndex", 99);
        store->SetInt("BajuIndex", -4);
        store->Flush();
    }
    RoomRun room(dir);
    ASSERT_NE(room.lemari->currentHelmet(), nullptr);
    EXPECT_EQ(room.lemari->currentHelmet()->name, scenes::HelmetOptions().front().name);
    EXPECT_EQ(Worn(room.lemari->meshBaju, "Spine"), Worn(room.lemari->meshBajuBaru.front(), "Spine"));
    ASSERT_TRUE(room.Open());
    ASSERT_TRUE(room.Tap("TombolHelmKanan"));
    // Stepping right from the fallback stores 1, which shows that the index itself went back to 0
    // and not just the helmet on display.
    EXPECT_EQ(room.store->GetInt("HelmetIndex", -1), 1);
}

TEST(Wardrobe, open_it_holds_the_player_still_behind_its_own_camera_and_screen_and_closing_gives_them_back) {
    test::TempDir dir("narik-wardrobe");
    RoomRun room(dir);
    LemariGantiBaju& l = *room.lemari;
    Input& input = *room.engine->service<Input>();
    EXPECT_FALSE(l.tombolGantiBaju->activeSelf());
    ASSERT_TRUE(room.Open());
    EXPECT_TRUE(l.isOpen());
    EXPECT_TRUE(l.lemariCam->activeSelf());
    EXPECT_TRUE(l.canvasLemari->activeSelf());
    EXPECT_FALSE(l.thirdPersonCam->activeSelf());
    EXPECT_FALSE(l.canvasUtama->activeSelf()) << "the main screen is hidden";
    EXPECT_FALSE(l.textLemari->activeSelf());
    EXPECT_FALSE(l.colliderLemari->enabled());
    EXPECT_FALSE(l.playerMovement->enabled());
    // Opening also moves the character to the wardrobe's standing place and turns it to match, so
    // that it stands where the wardrobe camera expects it.
    EXPECT_LT(Vec3::Distance(l.transform().position(), l.playerPos->position()), 0.01f);
    EXPECT_LT(Quat::Angle(l.transform().rotation(), l.playerPos->rotation()), 0.5f);
    const Vec3 at = l.transform().position();
    // The key is held for a full second, long enough for a walker that still listened to it to
    // move well beyond a centimetre.
    input.InjectKey(Key::UpArrow, true);
    room.Run(1.f);
    input.InjectKey(Key::UpArrow, false);
    EXPECT_LT(Vec3::Distance(l.transform().position(), at), 0.01f) << "no walking while dressing";

    // Closing must undo each switch made on opening; one left over would leave the player frozen,
    // without a trigger or with the wrong camera or screen.
    ASSERT_TRUE(room.Tap("TombolSelesai"));
    EXPECT_FALSE(l.isOpen());
    EXPECT_FALSE(l.lemariCam->activeSelf());
    EXPECT_FALSE(l.canvasLemari->activeSelf());
    EXPECT_TRUE(l.thirdPersonCam->activeSelf());
    EXPECT_TRUE(l.canvasUtama->activeSelf());
    EXPECT_TRUE(l.textLemari->activeSelf());
    EXPECT_TRUE(l.colliderLemari->enabled());
    EXPECT_TRUE(l.playerMovement->enabled());
    input.InjectKey(Key::UpArrow, true);
    room.Run(0.5f);
    input.InjectKey(Key::UpArrow, false);
    EXPECT_GT(Vec3::Distance(l.transform().position(), at), 0.5f) << "walking again";
    // The key is already up; this time lets the trigger register that the player has left before
    // the button is checked.
    room.Run(0.5f);
    EXPECT_FALSE(l.tombolGantiBaju->activeSelf()) << "walked away from the wardrobe";
}

TEST(Wardrobe, dragging_across_the_screen_turns_the_character_half_a_degree_a_pixel_the_other_way) {
    test::TempDir dir("narik-wardrobe");
    RoomRun room(dir);
    ASSERT_TRUE(room.Open());
    Input& input = *room.engine->service<Input>();
    const Transform& body = room.lemari->transform();
    const Vec2 from{200.f, 360.f};
    struct Case {
        float dx, turn;  // pixels dragged, degrees turned about the up axis
    };
    // The sign is reversed and the factor is a half: 100 pixels to the right give −50 degrees, 60
    // to the left give +30.
    for (Case c : {Case{100.f, -50.f}, Case{-60.f, 30.f}}) {
        // Taken before the press, so a jump of the pointer counts as well. The second drag presses
        // at 200 after the first ended at 300; if that jump turned the body, it would add 50
        // degrees.
        const Quat before = body.rotation();
        input.InjectMouseButton(0, true, from);
        room.Run(2 * kFrame);
        // The drag comes in ten equal steps, 10 or −6 pixels a frame, so the turn has to add up
        // over frames.
        for (int i = 1; i <= 10; ++i) {
            input.InjectPointer(from + Vec2{c.dx * static_cast<float>(i) / 10.f, 0.f});
            room.Run(kFrame);
        }
        // Two frames with the button still down let the last step take effect before the release.
        room.Run(2 * kFrame);
        input.InjectMouseButton(0, false, from + Vec2{c.dx, 0.f});
        room.Run(3 * kFrame);
        // Undoing the earlier rotation leaves only the turn made by this drag, so the second case
        // does not depend on where the first one ended. The signed angle about the up axis then
        // keeps its direction.
        const Quat turned = before.Inverse() * body.rotation();
        const float yaw = Vec3::SignedAngle(Vec3::Forward(), turned * Vec3::Forward(), Vec3::Up());
        EXPECT_NEAR(yaw, c.turn, 1.f) << c.dx;
        const Quat still = body.rotation();
        room.Run(0.5f);
        EXPECT_LT(Quat::Angle(still, body.rotation()), 0.01f) << "nothing pressed, nothing turns";
    }
}

}  // namespace
}  // namespace narik
