/*
 * Builds a small map scene by hand and checks the legend that PetaManager makes from it, plus the
 * way an ItemMapIcon turns with the map camera. A legend test makes a rig, adds icons, runs some
 * frames so the components can start, then calls SetUI and reads the buttons back from the
 * container's children. Presses go straight to a button's click event, and their effect is read
 * from the icons' tweens and scale and from the position of the map camera. The order matters:
 * icons, slot count and entries are settled before SetUI, because the buttons are built from them
 * there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "map/ItemMapIcon.h"
#include "map/OpenMapFull.h"
#include "map/PetaManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kTemplate = "Keterangan";

// A legend over a few icons: a button template with a background, a picture and a caption; one
// entry per kind, each with a picture of its own (told apart by the texture id).
struct LegendRig {
    // The raw pointers below refer to objects made in this engine and own nothing, so they are
    // useless once the rig is gone.
    Engine engine{7};
    Camera* mapCam = nullptr;
    OpenMapFull* map = nullptr;
    PetaManager* legend = nullptr;
    RectTransform* container = nullptr;

    LegendRig() {
        // Pulsing() uses the tween service without checking for null, so it has to be installed
        // before a test asks about a pulse.
        TweenSystem::Install(engine);
        UiSystem::Install(engine);
        engine.RegisterTemplate(kTemplate, [](Engine& e) -> GameObject& {
            RectTransform& rt = RectTransform::Create(e, kTemplate, nullptr);
            rt.gameObject().AddComponent<Image>();
            rt.gameObject().AddComponent<Button>();
            // The picture has to stay the first child, since Picture() takes child 0. The
            // background image sits on the root itself and does not shift that index.
            RectTransform& picture = RectTransform::Create(e, "Gambar", &rt);
            picture.gameObject().AddComponent<Image>();
            RectTransform& caption = RectTransform::Create(e, "Text", &rt);
            caption.gameObject().AddComponent<Text>();
            return rt.gameObject();
        });
        GameObject& cam = engine.CreateObject("MiniMapCamera");
        // Looks straight down. The height of 150 matters later: centring the map may change x and
        // z but must leave y alone.
        cam.transform().SetPositionAndRotation({700.f, 150.f, -600.f}, Quat::Euler(90.f, 0.f, 0.f));
        mapCam = &cam.AddComponent<Camera>();
        mapCam->orthographic = true;
        mapCam->targetTexture = std::make_shared<RenderTexture>(4, 4);
        GameObject& holder = engine.CreateObject("Peta");
        map = &holder.AddComponent<OpenMapFull>();
        map->minimapCam = mapCam;
        legend = &holder.AddComponent<PetaManager>();
        Canvas& canvas = Canvas::Create(engine, "Kanvas");
        container = &RectTransform::Create(engine, "Daftar", canvas.GetComponent<RectTransform>());
        legend->miniMap = map;
        legend->containerButton = container;
        legend->prefabKeterangan = kTemplate;
        // Listed out of order: the legend follows the kinds' order, not the list's.
        for (EnumIconType kind :
             {EnumIconType::Bank, EnumIconType::Motor, EnumIconType::Warteg, EnumIconType::MiniFuel,
              EnumIconType::Home, EnumIconType::BuKos, EnumIconType::Bengkel}) {
            ItemMap entry;
            entry.iconType = kind;
            entry.iconName = std::string("Nama ") + std::string(Name(kind));
            // The id is 100 plus the kind's own value, so it shows which entry a button took its
            // picture from: id 102 can only come from the kind with value 2.
            entry.iconSprite.texture.id = 100u + static_cast<std::uint32_t>(kind);
            legend->listItemMap.push_back(entry);
        }
        // As many slots as there are entries. Tests that need another number overwrite it before
        // SetUI.
        legend->maxButtonSpawned = 7;
    }

    // Places one icon of a kind on the map. The uniform scale of 16 is the resting size that the
    // pulse tests expect to find again once a pulse has ended.
    ItemMapIcon& Icon(EnumIconType kind, Vec3 at, bool active = true) {
        GameObject& o = engine.CreateObject("Ikon " + std::string(Name(kind)));
        o.transform().SetPosition(at);
        o.transform().SetLocalScale({16.f, 16.f, 16.f});
        auto& icon = o.AddComponent<ItemMapIcon>();
        icon.minimapCam = mapCam;
        icon.iconType = kind;
        // Done last, so an icon that starts switched off already has its camera and kind.
        o.SetActive(active);
        return icon;
    }
    // Steps whole frames. The small slack absorbs rounding in the sum: 0.1 s gives six frames,
    // where a total a hair under 0.1 would otherwise add a seventh.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.Frame(kFrame);
    }
    // Leaves out children already marked for destruction, so buttons on their way out after a
    // rebuild are not counted with the new ones.
    std::vector<GameObject*> Buttons() const {
        std::vector<GameObject*> out;
        for (Transform* child : container->transform().children())
            if (!child->gameObject().destroyPending() && !child->gameObject().destroyed())
                out.push_back(&child->gameObject());
        return out;
    }
    static std::string Caption(GameObject& button) { return button.GetComponentInChildren<Text>()->text; }
    static GameObject& Picture(GameObject& button) { return button.transform().children()[0]->gameObject(); }
    // Invokes the click event directly, without a simulated touch, and stops at the first button
    // with that caption. An unknown caption fails the test instead of passing silently.
    void Press(const std::string& caption) {
        for (GameObject* b : Buttons())
            if (Caption(*b) == caption) return b->GetComponent<Button>()->onClick.Invoke();
        ADD_FAILURE() << "no legend button " << caption;
    }
    // A pulse counts as running while the tween service has a tween on the icon's object, whatever
    // scale the icon has at that moment.
    bool Pulsing(const ItemMapIcon& icon) const {
        return engine.service<TweenSystem>()->IsTweening(icon.gameObject());
    }
};

TEST(PetaManager, four_kinds_show_in_the_kinds_order_then_locked_slots_without_picture) {
    LegendRig rig;
    // Created in a different order from the one expected below, and with two MiniFuel icons, which
    // must share one button. Five icons thus give four kinds, and three of the seven slots stay
    // locked.
    rig.Icon(EnumIconType::Bank, {300, 30, -300});
    rig.Icon(EnumIconType::Warteg, {400, 30, -400});
    rig.Icon(EnumIconType::Motor, {500, 30, -500});
    rig.Icon(EnumIconType::MiniFuel, {600, 30, -600});
    rig.Icon(EnumIconType::MiniFuel, {650, 30, -650});
    rig.Run(0.1f);
    rig.legend->SetUI();
    const std::vector<GameObject*> buttons = rig.Buttons();
    ASSERT_EQ(buttons.size(), 7u);
    const char* expected[] = {"Nama Motor", "Nama MiniFuel", "Nama Warteg", "Nama Bank",
                              "Terkunci",   "Terkunci",      "Terkunci"};
    // Ids of the four entries in button order; a caption paired with another kind's picture would
    // show up here.
    const std::uint32_t sprites[] = {100, 102, 104, 106};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(LegendRig::Caption(*buttons[i]), expected[i]) << "slot " << i;
        GameObject& picture = LegendRig::Picture(*buttons[i]);
        if (i < 4) {
            EXPECT_TRUE(picture.activeSelf());
            EXPECT_EQ(picture.GetComponent<Image>()->sprite.texture.id, sprites[i]) << "slot " << i;
            EXPECT_GE(buttons[i]->GetComponent<Button>()->onClick.listenerCount(), 1);
        } else {
            EXPECT_FALSE(picture.activeSelf()) << "a locked slot shows no picture";
            EXPECT_EQ(buttons[i]->GetComponent<Button>()->onClick.listenerCount(), 0);
        }
    }
    // A rebuild starts over instead of adding to the old buttons.
    rig.legend->SetUI();
    // Lets the old buttons go. If SetUI merely appended, there would be 14 here.
    rig.Run(0.05f);
    EXPECT_EQ(rig.Buttons().size(), 7u);
}

TEST(PetaManager, a_kind_needs_both_icons_and_an_entry_to_get_a_button) {
    LegendRig rig;
    rig.Icon(EnumIconType::Bank, {300, 30, -300});
    rig.Icon(EnumIconType::Home, {310, 30, -300});
    // Bank keeps its icon but loses its entry, while the five kinds other than Home have an entry
    // but no icon. Home alone has both, so three slots give one named button and two locked ones.
    std::erase_if(rig.legend->listItemMap, [](const ItemMap& m) { return m.iconType == EnumIconType::Bank; });
    rig.legend->maxButtonSpawned = 3;
    rig.Run(0.1f);
    rig.legend->SetUI();
    const std::vector<GameObject*> buttons = rig.Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(LegendRig::Caption(*buttons[0]), "Nama Home");
    EXPECT_EQ(LegendRig::Caption(*buttons[1]), "Terkunci");
    EXPECT_EQ(LegendRig::Caption(*buttons[2]), "Terkunci");
}

TEST(PetaManager, more_kinds_than_slots_still_gives_every_kind_its_button_and_no_locked_slot) {
    LegendRig rig;
    rig.Icon(EnumIconType::Bank, {300, 30, -300});
    rig.Icon(EnumIconType::Home, {310, 30, -300});
    rig.Icon(EnumIconType::Motor, {320, 30, -300});
    // The slot count sets how far the legend is filled up with locked slots; it does not cap the
    // kinds. Three kinds against two slots still give three buttons.
    rig.legend->maxButtonSpawned = 2;
    rig.Run(0.1f);
    rig.legend->SetUI();
    const std::vector<GameObject*> buttons = rig.Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    for (GameObject* b : buttons) EXPECT_NE(LegendRig::Caption(*b), "Terkunci");
}

TEST(PetaManager, a_press_pulses_its_kind_for_three_seconds_and_centres_the_map_on_one_icon) {
    LegendRig rig;
    ItemMapIcon& a = rig.Icon(EnumIconType::Warteg, {400, 30, -400});
    ItemMapIcon& b = rig.Icon(EnumIconType::Warteg, {420, 30, -450});
    rig.Run(0.1f);
    rig.legend->SetUI();
    rig.Press("Nama Warteg");
    const Vec3 cam = rig.mapCam->transform().position();
    // Either icon may be chosen, but x and z must come from the same one; a midpoint between the
    // two would fail.
    EXPECT_TRUE((cam.x == 400.f && cam.z == -400.f) || (cam.x == 420.f && cam.z == -450.f));
    EXPECT_FLOAT_EQ(cam.y, 150.f);
    rig.Run(0.75f);
    // Both icons of the kind pulse, although the map centres on just one of them.
    EXPECT_TRUE(rig.Pulsing(a) && rig.Pulsing(b));
    EXPECT_NE(a.transform().localScale().x, 16.f);
    EXPECT_LT(a.transform().localScale().x, 16.f) << "heads for the absolute scale 1.25";
    rig.Run(2.1f);
    EXPECT_TRUE(rig.Pulsing(a)) << "2.85 s after the press";
    rig.Run(0.3f);
    EXPECT_FALSE(rig.Pulsing(a)) << "3.15 s after the press";
    // The end of the pulse must bring back the original scale, not leave the icon at whatever size
    // the tween had reached.
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 16.f);
    EXPECT_FLOAT_EQ(b.transform().localScale().y, 16.f);
}

TEST(PetaManager, another_kind_stops_the_first_at_once_and_the_same_kind_again_restarts_its_three_seconds) {
    LegendRig rig;
    ItemMapIcon& bank = rig.Icon(EnumIconType::Bank, {300, 30, -300});
    ItemMapIcon& fuel = rig.Icon(EnumIconType::MiniFuel, {600, 30, -600});
    rig.Run(0.1f);
    rig.legend->SetUI();
    rig.Press("Nama Bank");
    rig.Run(1.f);
    rig.Press("Nama MiniFuel");
    // No frame has run since the press, so the old pulse must be stopped and the scale restored
    // inside the click itself.
    EXPECT_FALSE(rig.Pulsing(bank));
    EXPECT_FLOAT_EQ(bank.transform().localScale().x, 16.f);
    EXPECT_TRUE(rig.Pulsing(fuel));

    // The second press comes 2 s into the pulse. If the first press's timer were still alive it
    // would end the pulse 1 s later, well before the check at 2.8 s.
    rig.Run(2.f);
    rig.Press("Nama MiniFuel");
    rig.Run(2.8f);
    EXPECT_TRUE(rig.Pulsing(fuel)) << "4.8 s after the first press, 2.8 s after the second";
    rig.Run(0.35f);
    EXPECT_FALSE(rig.Pulsing(fuel));
    EXPECT_FLOAT_EQ(fuel.transform().localScale().x, 16.f);
}

TEST(PetaManager,
     a_kind_whose_icons_are_all_off_keeps_its_button_pulses_nothing_and_leaves_the_map_where_it_is) {
    LegendRig rig;
    ItemMapIcon& bank = rig.Icon(EnumIconType::Bank, {300, 30, -300});
    rig.Icon(EnumIconType::Bengkel, {900, 30, -900}, /*active=*/false);
    rig.Run(0.1f);
    rig.legend->SetUI();
    const std::vector<GameObject*> buttons = rig.Buttons();
    ASSERT_GE(buttons.size(), 2u);
    EXPECT_EQ(LegendRig::Caption(*buttons[0]), "Nama Bengkel");
    EXPECT_EQ(LegendRig::Caption(*buttons[1]), "Nama Bank");
    // Gives the next press something to stop, and moves the map onto the Bank icon, so the
    // position compared below is one that a press has set.
    rig.Press("Nama Bank");
    const Vec3 before = rig.mapCam->transform().position();
    rig.Press("Nama Bengkel");
    EXPECT_FALSE(rig.Pulsing(bank)) << "the other kinds still stop";
    const Vec3 after = rig.mapCam->transform().position();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.z, before.z);
}

TEST(ItemMapIcon, an_icon_faces_the_map_camera_and_turns_with_it) {
    LegendRig rig;
    ItemMapIcon& icon = rig.Icon(EnumIconType::Home, {300, 30, -300});
    // Turned after the icon was made, so the icon has to pick up the new rotation during the
    // single frame that follows.
    rig.mapCam->transform().SetRotation(Quat::Euler(90.f, 130.f, 0.f));
    rig.Run(kFrame);
    EXPECT_NEAR(Quat::Angle(icon.transform().rotation(), rig.mapCam->transform().rotation()), 0.f, 1e-2f);
}

}  // namespace
}  // namespace narik
