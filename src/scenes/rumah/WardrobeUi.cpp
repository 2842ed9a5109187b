/*
 * Builds the screen for changing clothes and hands its parts to the player's LemariGantiBaju.
 * AddWardrobeScreens puts the opening button on the canvas of the on-foot controls, builds a
 * hidden canvas with a turning area and a card of four rows, then fills in the cameras, canvases,
 * texts and player parts of the outfit component. Wire connects the buttons last. The player, its
 * controls and the wardrobe camera have to exist beforehand, because their pointers are followed
 * without a check.
 */
#include "scenes/rumah/WardrobeUi.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/LemariGantiBaju.h"
#include "player/PlayerChangeClothes.h"
#include "player/PlayerMovement.h"
#include "player/TouchField.h"
#include "scenes/rumah/RumahScene.h"
#include "ui/ButtonShortcut.h"
#include "ui/HudLayout.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

constexpr int kWardrobeOrder = 25;   // over the room's HUD, under the fade
constexpr Vec2 kCardSize{700, 910};  // under the pause button in the top right corner
// Each row starts 158 below the one before: 128, 286, 444 and 602 from the card's top. The last
// ends at 746 of 910, which leaves 164 for the Selesai button, 104 tall and set 36 from the
// bottom; a fifth row would not fit.
constexpr float kRowTop = 128.f, kRowHeight = 144.f, kRowGap = 14.f;
// This order is the index into names, left and right, and has to match the change table in Wire
// and the text assignments in AddWardrobeScreens; otherwise an arrow under one title would change
// another garment.
constexpr std::array<const char*, 4> kCategories = {"Helm", "Baju", "Celana", "Sepatu"};

// One category: its title, the option's name between the two arrows.
void BuildRow(Engine& e, RectTransform& card, int i, WardrobeUi& ui) {
    const std::string category = kCategories[static_cast<std::size_t>(i)];
    RectTransform& row = Row(e, "Baris" + category, card,
                             kRowTop + static_cast<float>(i) * (kRowHeight + kRowGap), kRowHeight, 28);
    Fill(row, kWardrobeSoft, 24);
    LabelAt(e, "Kategori", row, {0.5f, 1}, {0, -12}, {400, 36}, category, 28, kWardrobe,
            TextAnchor::MiddleCenter, FontStyle::Bold);
    ui.names[static_cast<std::size_t>(i)] = &LabelAt(e, "Nama" + category, row, {0.5f, 0}, {0, 22}, {380, 64},
                                                     "", 34, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    ui.left[static_cast<std::size_t>(i)] = &MakeButton(e, row, "Tombol" + category + "Kiri", {0, 0.5f},
                                                       {16, 0}, {104, 104}, kIconChevronLeft, kWardrobe);
    ui.right[static_cast<std::size_t>(i)] = &MakeButton(e, row, "Tombol" + category + "Kanan", {1, 0.5f},
                                                        {-16, 0}, {104, 104}, kIconChevronRight, kWardrobe);
}

void BuildScreen(Engine& e, WardrobeUi& ui) {
    Canvas& canvas = Canvas::Create(e, "KanvasLemari");
    canvas.sortingOrder = kWardrobeOrder;
    ui.canvas = &canvas.gameObject();
    RectTransform& root = *canvas.GetComponent<RectTransform>();

    // Under the card, the rest of the screen turns the character.
    RectTransform& area = Stretch(e, "AreaPutar", root);
    // Invisible, but the image gives a drag something to land on.
    Fill(area, Color::Clear());
    ui.turnArea = &area.gameObject().AddComponent<TouchField>();

    RectTransform& card =
        HeaderCard(e, "PanelLemari", root, kCardSize, std::string(kIconUser) + "  Lemari", kWardrobe);
    // Anchors and pivot move to the bottom right corner before the position is set, since the
    // offset is measured between them. With the pivot in the centre, half of the card's 700 width
    // would lie to the right of that point.
    card.anchorMin = card.anchorMax = card.pivot = {1, 0};
    card.SetAnchoredPosition({-hud::kMargin, hud::kMargin});
    ui.close = &CloseButton(e, card, "TutupLemari", kWardrobe);
    for (int i = 0; i < 4; ++i) BuildRow(e, card, i, ui);
    ui.done = &MakeButton(e, card, "TombolSelesai", {0.5f, 0}, {0, 36}, {420, 104},
                          std::string(kIconCheck) + "  Selesai", kWardrobe);
    LabelAt(e, "Petunjuk", root, {0, 0}, {hud::kMargin + 8, hud::kMargin + 8}, {820, 48},
            std::string(kIconHand) + "  Geser layar untuk memutar badan", 30, Color::White(),
            TextAnchor::MiddleLeft, FontStyle::Bold);
    ui.canvas->SetActive(false);
}

void Wire(WardrobeUi& ui) {
    LemariGantiBaju* l = ui.lemari;
    ui.tombolGantiBaju->onClick.AddListener(l, "LemariGantiBaju.MulaiGantiBaju",
                                            [l] { l->MulaiGantiBaju(); });
    // The cross and Selesai end the change in the same way; there is no separate cancel.
    for (Button* b : {ui.close, ui.done})
        b->onClick.AddListener(l, "LemariGantiBaju.SelesaiGantiBaju", [l] { l->SelesaiGantiBaju(); });
    using Change = void (LemariGantiBaju::*)(int);
    const std::array<Change, 4> change = {&LemariGantiBaju::ChangeHelmet, &LemariGantiBaju::ChangeBaju,
                                          &LemariGantiBaju::ChangeCelana, &LemariGantiBaju::ChangeSepatu};
    const std::array<const char*, 4> names = {"LemariGantiBaju.ChangeHelmet", "LemariGantiBaju.ChangeBaju",
                                              "LemariGantiBaju.ChangeCelana", "LemariGantiBaju.ChangeSepatu"};
    for (std::size_t i = 0; i < 4; ++i) {
        // Copied into the lambdas, because the change array is gone once Wire returns. The left
        // arrow steps by -1, the right one by 1.
        const Change c = change[i];
        ui.left[i]->onClick.AddListener(l, names[i], [l, c] { (l->*c)(-1); });
        ui.right[i]->onClick.AddListener(l, names[i], [l, c] { (l->*c)(1); });
    }
}

}  // namespace

WardrobeUi AddWardrobeScreens(Engine& engine, const RumahRefs& refs) {
    WardrobeUi ui;
    ui.lemari = refs.player.outfit;
    RectTransform& controls = *refs.controls.canvas->GetComponent<RectTransform>();
    ui.tombolGantiBaju =
        &MakeButton(engine, controls, "TombolGantiBaju", {1, 0}, hud::kDoorButtonPos, hud::kDoorButtonSize,
                    std::string(kIconUser) + "  Ganti Baju", kWardrobe);
    ui.tombolGantiBaju->gameObject().AddComponent<ButtonShortcut>().key = Key::F;
    ui.tombolGantiBaju->gameObject().SetActive(false);
    BuildScreen(engine, ui);

    LemariGantiBaju& l = *ui.lemari;
    l.thirdPersonCam = &refs.controls.rig->gameObject();
    l.lemariCam = &refs.wardrobeCamera->gameObject();
    l.canvasUtama = refs.controls.canvas;
    l.canvasLemari = ui.canvas;
    l.tombolGantiBaju = &ui.tombolGantiBaju->gameObject();
    l.colliderLemari = refs.wardrobeMarker;
    l.textLemari = refs.wardrobeLabel;
    // One animator, the figure's, serves both fields below; if the figure has none, both are null.
    Animator* animator = refs.player.figure->GetComponent<Animator>();
    l.anim = animator;
    l.animPlayer = animator;
    l.playerPos = refs.dressingSpot;
    l.playerMovement = refs.player.movement;
    // BuildScreen has to have run by now; before it these texts are null.
    l.helmText = ui.names[0];
    l.bajuText = ui.names[1];
    l.celanaText = ui.names[2];
    l.sepatuText = ui.names[3];

    ui.turn = &refs.player.root->AddComponent<PlayerChangeClothes>();
    ui.turn->touchField = ui.turnArea;
    Wire(ui);
    return ui;
}

}  // namespace narik
