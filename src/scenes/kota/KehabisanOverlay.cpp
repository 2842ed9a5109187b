/*
 * Builds the out-of-fuel and out-of-stamina notice piece by piece on its own canvas, then hands
 * the pieces to a KehabisanBensinStamina component on the backdrop. Nothing is wired to a press
 * here: the component receives the button itself.
 */
#include "scenes/kota/KehabisanOverlay.h"

#include "motorcycle/KehabisanBensinStamina.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

namespace {
// Over the HUD, the phone and the service panels; the advert overlay and cards come above it.
constexpr int kOverlayOrder = 900;
}  // namespace

KehabisanBensinStamina& BuildKehabisanOverlay(Engine& engine, NaikMotor* naikMotor, StaminaPlayer* stamina,
                                              BensinMotor* tank) {
    Canvas& canvas = Canvas::Create(engine, "KehabisanCanvas");
    canvas.sortingOrder = kOverlayOrder;
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& backdrop = Stretch(engine, "KehabisanBensinStamina", root);
    Image& shade = Fill(backdrop, Color{0.f, 0.f, 0.f, 0.f});
    // The backdrop covers the whole screen, so even fully transparent it would swallow touches
    // meant for the game below.
    shade.raycastTarget = false;

    RectTransform& box = Card(engine, "InfoBg", backdrop, {900, 560}, "");
    // A centred pivot makes the box grow from its middle when its scale changes.
    box.pivot = {0.5f, 0.5f};
    // The card gets an empty title, and its label is looked up by the name Judul so the component
    // can write it. The result is dereferenced at once, so that name must stay in step with Card.
    Text* title = box.transform().FindDeep("Judul")->gameObject().GetComponentInChildren<Text>();
    RectTransform& icon = Place(engine, "Ikon", box, {0.5f, 1}, {0, -120}, {140, 140});
    Label(engine, icon, kIconBolt, 110, kWarm, TextAnchor::MiddleCenter);
    RectTransform& body = Place(engine, "Isi", box, {0.5f, 1}, {0, -270}, {780, 120});
    Label(engine, body, "Tonton satu iklan singkat untuk mengisi kembali, lalu lanjut narik.", 34, kMuted,
          TextAnchor::MiddleCenter);
    Button& watch = MakeButton(engine, box, kNontonIklanButton, {0.5f, 0}, {0, 48}, {520, 110},
                               std::string(kIconPlay) + "  Tonton Iklan", kApp);
    box.transform().SetLocalScale(Vec3::Zero());

    auto& overlay = backdrop.gameObject().AddComponent<KehabisanBensinStamina>();
    overlay.naikMotor = naikMotor;
    overlay.staminaPlayer = stamina;
    overlay.bensinMotor = tank;
    overlay.infoBg = &box;
    overlay.judulInfoText = title;
    overlay.nontonIklanButton = &watch;
    return overlay;
}

}  // namespace narik
