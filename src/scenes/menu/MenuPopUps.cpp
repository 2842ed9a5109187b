/*
 * Assembles the menu's pop-ups from shared widgets and connects them to the shell components that
 * run them. Each pop-up is a full-screen dimmer, the part that is shown and hidden, with a card on
 * it that holds the content. The helpers build that frame, the close buttons and the entry fields;
 * one function per pop-up then adds its component and its listeners. CreateMenuPopUps calls these
 * in a fixed order, since later siblings draw over earlier ones, and finally links the feedback
 * form to the message pop-up.
 */
#include "scenes/menu/MenuPopUps.h"

#include <string>
#include <vector>

#include "platform/app/BuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/CheckVersion.h"
#include "shell/PanelMotion.h"
#include "shell/PopUpFeedback.h"
#include "shell/PopUpLinkGame.h"
#include "shell/PopUpMessage.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

namespace {

constexpr int kNameLimit = 40;
constexpr int kSuggestionLimit = 300;

// The text of a card's title row, for components that set it.
Text& CardTitle(RectTransform& card) {
    // The card must already have a descendant called Judul with a Text under it, as neither lookup
    // is checked. The true argument takes in inactive objects, which matters because PopUpCard has
    // switched the screen off by the time this runs.
    return *card.transform().FindDeep("Judul")->gameObject().GetComponentInChildren<Text>(true);
}

// A hidden pop-up: a dimmer over the screen with a card on it.
RectTransform& PopUpCard(Engine& e, RectTransform& root, const std::string& name, Vec2 size,
                         const std::string& title) {
    RectTransform& screen = Dimmer(e, name, root);
    RectTransform& card = Card(e, "Kartu", screen, size, title);
    // Switched off before the caller adds its content, so the pop-up is never visible half built.
    // The card is returned, not the screen; callers reach the screen, which is what gets shown and
    // hidden, through card.parentRect().
    screen.gameObject().SetActive(false);
    return card;
}

// The panel is captured by reference and must live as long as the button, which holds here because
// the callers pass the screen the button's card sits on.
Button& CloseButton(Engine& e, RectTransform& card, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& caption, Color color, GameObject& panel) {
    Button& button = MakeButton(e, card, name, anchor, pos, size, caption, color);
    button.onClick.AddListener([&panel] { panel_motion::Hide(panel); });
    return button;
}

// A caption over a one-line entry box with a placeholder.
InputField& LabelledField(Engine& e, RectTransform& card, const std::string& name, float top,
                          const std::string& caption, const std::string& placeholder, int limit) {
    RectTransform& captionRt = Place(e, name + "Label", card, {0.5f, 1}, {0, top}, {880, 44});
    Label(e, captionRt, caption, 30, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
    // The box goes 52 below the caption, which is 44 high: a top of -220 puts the box at -272. The
    // field itself is built on the box, and its object carries the plain name while the caption
    // gets the Label suffix.
    RectTransform& box = Place(e, name, card, {0.5f, 1}, {0, top - 52}, {880, 88});
    Fill(box, kCardSoft, 20);
    InputField& field = InputBoxOn(e, box, placeholder, 32);
    field.characterLimit = limit;
    return field;
}

// The component is added to the screen, so its gameObject() is the whole pop-up and not just the
// card.
PopUpMessage& CreateMessagePopUp(Engine& e, RectTransform& root) {
    RectTransform& card = PopUpCard(e, root, "PopUpMessage", {860, 500}, "");
    GameObject& panel = card.parentRect()->gameObject();
    PopUpMessage& message = panel.AddComponent<PopUpMessage>();
    message.textTitle = &CardTitle(card);
    RectTransform& body = Place(e, "Pesan", card, {0.5f, 1}, {0, -130}, {760, 190});
    message.textDesc = &Label(e, body, "", 34, kInk, TextAnchor::MiddleCenter);
    CloseButton(e, card, "OkePesan", {0.5f, 0}, {0, 44}, {360, 100}, "Oke", kApp, panel);
    return message;
}

// Leaves popUpMessage unset, because the message pop-up doesn't exist yet; CreateMenuPopUps fills
// it in afterwards.
PopUpFeedback& CreateFeedbackForm(Engine& e, RectTransform& root) {
    RectTransform& card =
        PopUpCard(e, root, "PopUpFeedback", {1000, 760}, std::string(kIconComment) + "  Masukan");
    GameObject& panel = card.parentRect()->gameObject();
    RectTransform& intro = Place(e, "Ajakan", card, {0.5f, 1}, {0, -104}, {880, 80});
    Label(e, intro, "Punya saran, menemukan bug, atau ingin fitur baru? Ceritakan di sini.", 30, kMuted,
          TextAnchor::MiddleLeft);
    PopUpFeedback& form = panel.AddComponent<PopUpFeedback>();
    form.inputName = &LabelledField(e, card, "InputNama", -220, "Nama", "Nama kamu…", kNameLimit);
    form.inputFeedback = &LabelledField(e, card, "InputSaran", -404, "Saran",
                                        "Tulis saran atau bug yang kamu temui…", kSuggestionLimit);
    Button& send = MakeButton(e, card, "KirimMasukan", {0.5f, 0}, {-230, 48}, {420, 100},
                              std::string(kIconCheck) + "  Kirim", kApp);
    send.onClick.AddListener([&form] { form.SubmitFeedback(); });
    CloseButton(e, card, "TutupMasukan", {0.5f, 0}, {230, 48}, {420, 100}, "Tutup", kMuted, panel);
    return form;
}

CheckVersion& CreateUpdatePanel(Engine& e, RectTransform& root) {
    RectTransform& card = PopUpCard(e, root, "PanelUpdate", {1000, 720}, "Versi Baru Tersedia!");
    GameObject& panel = card.parentRect()->gameObject();
    RectTransform& intro = Place(e, "Ajakan", card, {0.5f, 1}, {0, -104}, {880, 60});
    Label(e, intro, "Perbarui Narik untuk main dengan versi terbaru. Yang baru:", 30, kMuted,
          TextAnchor::MiddleLeft);
    RectTransform& notes = Place(e, "Catatan", card, {0.5f, 1}, {0, -176}, {880, 340});
    Fill(notes, kAppSoft, 20);
    RectTransform& notesText = Stretch(e, "TextDetail", notes, 28);
    Text& detail = Label(e, notesText, "", 30, kInk, TextAnchor::UpperLeft);
    // The component gets an object of its own, apart from the panel, so it doesn't share the
    // panel's inactive state. The update button holds a reference to it, so this object has to
    // last as long as the panel.
    GameObject& holder = e.CreateObject("CheckVersion");
    CheckVersion& check = holder.AddComponent<CheckVersion>();
    check.panelUpdate = &panel;
    check.textDetail = &detail;
    Button& update = MakeButton(e, card, "Perbarui", {0.5f, 0}, {-230, 48}, {420, 100},
                                std::string(kIconDown) + "  Perbarui", kWarm);
    update.onClick.AddListener([&check] { check.UpdateGame(); });
    CloseButton(e, card, "NantiSaja", {0.5f, 0}, {230, 48}, {420, 100}, "Nanti", kMuted, panel);
    return check;
}

// One button per offered game, in a row along the bottom right of the menu, under every pop-up.
std::vector<Button*> OfferButtons(Engine& e, RectTransform& root, const std::vector<LinkedGame>& games) {
    std::vector<Button*> buttons(games.size());
    float x = -40;
    // Places the buttons from right to left, so the first game ends up leftmost: with three games,
    // index 2 is at -40, index 1 at -360 and index 0 at -680. Testing before decrementing lets the
    // unsigned index stop at zero, and an empty list makes no buttons.
    for (std::size_t i = games.size(); i-- > 0;) {
        buttons[i] = &MakeButton(e, root, "GameLain" + std::to_string(i), {1, 0}, {x, 40}, {300, 88},
                                 games[i].title, kWarm);
        x -= 320;
    }
    return buttons;
}

PopUpLinkGame& CreateLinkGamePopUp(Engine& e, RectTransform& root, const std::vector<LinkedGame>& games) {
    // Made before the card, so the pop-up covers the row of buttons when it opens.
    const std::vector<Button*> offers = OfferButtons(e, root, games);
    RectTransform& card = PopUpCard(e, root, "PopUpLinkGame", {860, 500}, "Coba Juga Game Ini");
    GameObject& panel = card.parentRect()->gameObject();
    PopUpLinkGame& popUp = panel.AddComponent<PopUpLinkGame>();
    RectTransform& title = Place(e, "NamaGame", card, {0.5f, 1}, {0, -140}, {760, 120});
    popUp.textTitle = &Label(e, title, "", 44, kApp, TextAnchor::MiddleCenter, FontStyle::Bold);
    // nameGame, linkGame and the offer buttons share one index. Keep them in the same order, or a
    // button would open the pop-up for another game.
    for (const LinkedGame& game : games) {
        popUp.nameGame.push_back(game.title);
        popUp.linkGame.push_back(game.address);
    }
    // The index is captured by value, so each button keeps its own number after the loop ends.
    // With no games nothing here opens the pop-up, though it is still created.
    for (std::size_t i = 0; i < offers.size(); ++i)
        offers[i]->onClick.AddListener([&popUp, i] { popUp.OpenPopUp(static_cast<int>(i)); });
    Button& open = MakeButton(e, card, "BukaGame", {0.5f, 0}, {-190, 44}, {340, 100}, "Buka", kApp);
    open.onClick.AddListener([&popUp] { popUp.OpenLink(); });
    CloseButton(e, card, "TutupGame", {0.5f, 0}, {190, 44}, {340, 100}, "Tutup", kMuted, panel);
    return popUp;
}

}  // namespace

// Without a BuildSettings service the list of games is empty, and the pop-ups are built all the
// same.
MenuPopUps CreateMenuPopUps(Engine& engine, RectTransform& root) {
    const BuildSettings* settings = engine.service<BuildSettings>();
    MenuPopUps popUps;
    // The offer buttons come first: every pop-up made after them covers them.
    popUps.linkGame =
        &CreateLinkGamePopUp(engine, root, settings ? settings->otherGames : std::vector<LinkedGame>{});
    popUps.versionCheck = &CreateUpdatePanel(engine, root);
    popUps.feedback = &CreateFeedbackForm(engine, root);
    // Made after the form, so that it shows over the form that opened it.
    popUps.message = &CreateMessagePopUp(engine, root);
    // Must come after both exist; this is the link through which the form reaches its message
    // pop-up.
    popUps.feedback->popUpMessage = popUps.message;
    return popUps;
}

// The component sits on the dimmer screen, so showing its object brings up the dimmer and the card
// together.
void OpenFeedbackForm(PopUpFeedback& feedback) { panel_motion::Show(feedback.gameObject()); }

}  // namespace narik
