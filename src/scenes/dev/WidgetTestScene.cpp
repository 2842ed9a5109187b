/*
 * Builds one page of sample widgets and registers it as the "WidgetTest" scene. BuildWidgetTest
 * readies the UI and tween services, a camera, a canvas and a backdrop, then runs one builder per
 * region of the page under the same root, so what is built later is a later sibling. The texts and
 * amounts are fixed samples, and the listeners touch widgets of this page and no game data.
 * BuildHud gives two fill images agreed names; after the builders have run, BuildWidgetTest looks
 * them up and passes them to WidgetTestAnimator, which moves them on each update.
 */
#include "scenes/dev/WidgetTestScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/input/FixedJoystick.h"
#include "platform/input/HoldButton.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

// The test page lays its cards out in a row from the top left.
RectTransform& TopLeftCard(Engine& e, const std::string& name, RectTransform& parent, Vec2 pos, Vec2 size,
                           const std::string& title) {
    RectTransform& card = Card(e, name, parent, size, title);
    // Replaces the placement that Card chose. Anchor {0, 1} is the parent's top left corner, so x
    // grows to the right and a card further down has a more negative y.
    card.AnchorAt({0, 1}, pos, size);
    return card;
}

Toggle& MakeCheckRow(Engine& e, RectTransform& card, const std::string& caption, float y, bool on) {
    Toggle& toggle = ToggleRow(e, card, caption, {0, y}, 496, caption);
    // Sets the starting state without raising the change event, so building the page does not look
    // like a press.
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

// The left column is measured from the top left corner, the buttons and minimap from the top
// right, so the two groups keep to their own sides when the canvas width changes.
void BuildHud(Engine& e, RectTransform& root) {
    RectTransform& title = Place(e, "Judul", root, {0, 1}, {60, -36}, {900, 70});
    Label(e, title, "Uji Widget Narik", 54, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform& sub = Place(e, "Sub", root, {0, 1}, {62, -104}, {700, 44});
    Label(e, sub, "Semua widget layar di satu halaman", 28, kMuted);

    RectTransform& money = Place(e, "Saldo", root, {0, 1}, {60, -170}, {430, 84});
    // A radius of 42 is half the 84 height, which rounds the ends fully. The same rule makes the
    // circles on this page: the radius is half the side.
    Fill(money, kCard, 42, true);
    RectTransform& moneyText = Place(e, "Isi", money, {0, 0.5f}, {36, 0}, {380, 60});
    Label(e, moneyText, std::string(kIconMoney) + "  Rp." + format::N0(1250000), 36, kApp,
          TextAnchor::MiddleLeft, FontStyle::Bold);

    RectTransform& staminaRow = Place(e, "Stamina", root, {0, 1}, {60, -276}, {430, 40});
    RectTransform& staminaLabel = Place(e, "Label", staminaRow, {0, 0.5f}, {0, 0}, {150, 40});
    Label(e, staminaLabel, std::string(kIconBolt) + " Stamina", 28, kInk);
    RectTransform& track = Place(e, "Track", staminaRow, {1, 0.5f}, {0, 0}, {270, 28});
    Fill(track, kTrack, 14);
    RectTransform& bar = RectTransform::Create(e, "Bar", &track);
    // Stretching the bar over the whole track makes fillAmount a share of the track's width, so
    // progress changes the fill and not the rect.
    bar.Stretch();
    Image& fill = Fill(bar, kWarm, 14);
    fill.type = Image::Type::Filled;
    fill.fillAmount = 0.68f;
    // Renamed because BuildWidgetTest searches for exactly this name. If the two strings differ,
    // the animator gets no image and the bar stands still.
    bar.gameObject().name = "StaminaFill";

    // The round gauge is three stacked circles: the track, the radial fill over it, and a hole of
    // 104 in the card's colour. What stays visible is a ring (150 - 104) / 2 = 23 wide.
    RectTransform& gauge = Place(e, "Bensin", root, {0, 1}, {530, -166}, {150, 150});
    Fill(gauge, kTrack, 75, true);
    RectTransform& arc = RectTransform::Create(e, "Arc", &gauge);
    arc.Stretch();
    Image& radial = Fill(arc, kApp, 75);
    radial.type = Image::Type::Filled;
    radial.fillMethod = Image::FillMethod::Radial360;
    radial.fillOrigin = 2;
    radial.fillAmount = 0.75f;
    // The second name that BuildWidgetTest searches for; keep both places the same.
    arc.gameObject().name = "FuelFill";
    RectTransform& hole = Place(e, "Hole", gauge, {0.5f, 0.5f}, {0, 0}, {104, 104});
    Fill(hole, kCard, 52);
    Label(e, hole, "75%", 30, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);

    // The three buttons step left by 116 each: -60, -176, -292. The minimap frame follows at -420,
    // so a fourth button would need the frame moved.
    RoundIconButton(e, root, "Pause", {1, 1}, {-60, -40}, kIconPause);
    RoundIconButton(e, root, "Peta", {1, 1}, {-176, -40}, kIconMap);
    RoundIconButton(e, root, "HP", {1, 1}, {-292, -40}, kIconPhone);

    // The minimap: a raw image of a texture made here (a street grid), in a round-cornered frame.
    RectTransform& frame = Place(e, "Minimap", root, {1, 1}, {-420, -30}, {236, 236});
    Fill(frame, kCard, 24, true);
    // 212 inside the 236 frame leaves a border of 12 on each side.
    RectTransform& map = Place(e, "Texture", frame, {0.5f, 0.5f}, {0, 0}, {212, 212});
    RawImage& raw = map.gameObject().AddComponent<RawImage>();
    // The texture store is an optional service. Without it the map falls back to a flat colour, so
    // the page still builds.
    if (TextureStore* store = e.service<TextureStore>()) {
        constexpr int kSize = 64;
        // Four bytes per pixel, stored row after row: 64 * 64 * 4 = 16384 bytes.
        std::vector<std::uint8_t> px(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // The picture repeats every 16 pixels, and the first 3 of them in either direction
                // are road. Pixel (17, 20) is road because 17 % 16 = 1.
                bool road = x % 16 < 3 || y % 16 < 3;
                // Whole blocks become parks when their column plus row divides by 3. Pixel (36,
                // 20) is in block (2, 1), sum 3, so it is park; (20, 20) is in block (1, 1), sum
                // 2, so it is plain ground. Road is tested first and wins over both.
                bool park = (x / 16 + y / 16) % 3 == 0;
                Color c = road ? Color::Hex(0xFFFFFF) : park ? Color::Hex(0xB9E3A8) : Color::Hex(0xF3E9D2);
                // Start of the pixel's four bytes: pixel (1, 1) begins at (64 + 1) * 4 = 260.
                std::uint8_t* p = &px[static_cast<std::size_t>((y * kSize + x) * 4)];
                // Colour channels run from 0 to 1 and the cast drops the fraction. The fourth byte
                // is full alpha, so the map is opaque.
                p[0] = static_cast<std::uint8_t>(c.r * 255);
                p[1] = static_cast<std::uint8_t>(c.g * 255);
                p[2] = static_cast<std::uint8_t>(c.b * 255);
                p[3] = 255;
            }
        raw.texture = store->CreateTexture(kSize, kSize, TextureFormat::RGBA8, px.data(), false);
    } else {
        raw.color = Color::Hex(0xF3E9D2);
    }
    // A child of the map and not of the frame, so it stays at the map's centre and draws over the
    // texture.
    RectTransform& pin = Place(e, "Pin", map, {0.5f, 0.5f}, {0, 0}, {28, 28});
    Fill(pin, kWarm, 14);
}

void BuildSettingsCard(Engine& e, RectTransform& root) {
    RectTransform& card =
        TopLeftCard(e, "Pengaturan", root, {60, -350}, {560, 500}, std::string(kIconCog) + "  Pengaturan");
    MakeCheckRow(e, card, "Efek suara", -88, true);
    MakeCheckRow(e, card, "Musik", -176, false);

    RectTransform& caption = Place(e, "Sensitivitas", card, {0, 1}, {32, -272}, {496, 40});
    Label(e, caption, "Sensitivitas kamera", 30, kInk);
    // Shares the caption's rect with the text before it; right alignment keeps the two apart.
    // "0.10" is typed in by hand because the slider's first value is set without notifying, so the
    // listener below does not write it.
    Text& value = Label(e, caption, "0.10", 30, kApp, TextAnchor::MiddleRight, FontStyle::Bold);

    Slider& slider = MakeSlider(e, card, "Slider", {0, -316}, 496);
    // The range goes in before the value, so that 0.1 is placed between the right ends: (0.1 -
    // 0.01) / 0.29 is about 31% of the way along.
    slider.minValue = 0.01f;
    slider.maxValue = 0.3f;
    slider.SetValueWithoutNotify(0.1f);
    // Holds a reference to the Text component, which has to live as long as the slider; both sit
    // on this card. Two decimals are shown, so 0.256 reads "0.26".
    slider.onValueChanged.AddListener([&value](float v) { value.text = format::Fixed(v, 2); });

    MakeButton(e, card, "Simpan", {0, 0}, {32, 28}, {236, 80}, "Simpan", kApp);
    Button& cancel = MakeButton(e, card, "Batal", {1, 0}, {-32, 28}, {236, 80}, "Batal", kMuted);
    // Not interactable, so the page also shows a button in its disabled state.
    cancel.interactable = false;
}

void BuildBankCard(Engine& e, RectTransform& root) {
    RectTransform& card =
        TopLeftCard(e, "Bank", root, {660, -350}, {600, 460}, std::string(kIconBank) + "  Bank");
    RectTransform& caption = Place(e, "Caption", card, {0, 1}, {32, -104}, {536, 40});
    Label(e, caption, "Jumlah pinjaman", 28, kMuted);

    RectTransform& fieldRt = Place(e, "InputPinjaman", card, {0, 1}, {32, -148}, {536, 80});
    Fill(fieldRt, kScreenBg, 18);
    InputField& field = InputBoxOn(e, fieldRt, "Ketik jumlah…", 38);
    // Set before the text, so the field already expects an integer when the first amount arrives.
    field.contentType = InputField::ContentType::IntegerNumber;
    field.SetText("250000");
    UiSystem::Ensure(e).SetSelected(&fieldRt.gameObject());  // focused: the caret shows

    RectTransform& lines = Place(e, "Keterangan", card, {0, 1}, {32, -246}, {536, 90});
    Text& info = Label(e, lines, "", 28, kInk, TextAnchor::UpperLeft);
    // Turns the typed text into the two lines of terms. Text that does not parse, such as an empty
    // field, counts as 0. The interest is a tenth in whole numbers: 250000 gives 25000, and 255
    // gives 25. The limit of 500000 is a fixed sample.
    auto showTerms = [&info](const std::string& typed) {
        long long amount = InputField::ParseInteger(typed).value_or(0);
        info.text =
            "Max Pinjaman: Rp." + format::N0(500000) + "\nBiaya Bunga (10%): Rp." + format::N0(amount / 10);
    };
    field.onValueChanged.AddListener(showTerms);
    // Called once by hand, because the field was given its text before the listener was attached
    // and the lines would otherwise start empty.
    showTerms(field.text());

    Button& take = MakeButton(e, card, "Ambil", {0.5f, 0}, {0, 28}, {536, 84}, "Ambil Pinjaman", kApp);
    // Puts the field back to "0"; no loan is made on this page.
    take.onClick.AddListener([&field] { field.SetText("0"); });
}

// The viewport clips, the content inside it grows with its rows, and the scroll moves the content.
// Twelve rows of 96 with eleven gaps of 12 make 1284, far more than the 440 of the card, so there
// is something to scroll.
void BuildHistoryCard(Engine& e, RectTransform& root) {
    RectTransform& card = TopLeftCard(e, "Riwayat", root, {1300, -350}, {560, 440},
                                      std::string(kIconHistory) + "  Riwayat Orderan");
    RectTransform& view = RectTransform::Create(e, "Viewport", &card);
    view.Stretch(20, 20, 20, 96);
    // Invisible, but still a graphic that can be hit, so a drag may start in the gap between two
    // rows.
    Fill(view, Color::Clear());
    view.gameObject().AddComponent<RectMask>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = RectTransform::Create(e, "Content", &view);
    // Both anchors lie on the viewport's top edge and span its width. With sizeDelta.x at 0 the
    // content is exactly as wide as the viewport, while its height is free to grow downwards from
    // the top.
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.sizeDelta = {0, 0};
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.spacing = 12;
    content.gameObject().AddComponent<ContentSizeFitter>();
    scroll.SetContent(&content);

    // Each row comes from a template, as the ride history builds its list.
    e.RegisterTemplate("ItemHistory", [](Engine& en) -> GameObject& {
        // Made without a parent; the Instantiate call below names the content as the parent. The
        // lambda captures nothing and builds with the engine it is given, so it does not depend on
        // this function's locals.
        RectTransform& row = RectTransform::Create(en, "ItemHistory", nullptr);
        row.sizeDelta = {500, 96};
        Fill(row, kCardSoft, 18);
        row.gameObject().AddComponent<Button>();
        RectTransform& stars = Place(en, "Bintang", row, {0, 1}, {24, -10}, {240, 36});
        // The text objects are renamed to "Stars", "Title" and "Fare" so the loop below can find
        // them in a row, and they stay empty until it fills them.
        Label(en, stars, "", 26, kWarm).gameObject().name = "Stars";
        RectTransform& title = Place(en, "Judul", row, {0, 0}, {24, 8}, {300, 44});
        Label(en, title, "", 28, kInk).gameObject().name = "Title";
        RectTransform& fare = Place(en, "Tarif", row, {1, 0.5f}, {-24, 0}, {200, 50});
        Label(en, fare, "", 32, kApp, TextAnchor::MiddleRight, FontStyle::Bold).gameObject().name = "Fare";
        return row.gameObject();
    });
    for (int i = 0; i < 12; ++i) {
        GameObject* row = e.Instantiate("ItemHistory", {}, {}, &content.transform());
        // Instantiate can return null; that row is skipped and the rest of the list is still
        // built.
        if (!row) continue;
        // Ratings cycle through 5, 4, 3 as i goes 0, 1, 2, then start again.
        int stars = 5 - i % 3;
        std::string s;
        // Full stars first, then empty ones up to five: a rating of 3 gives three full and two
        // empty.
        for (int k = 0; k < 5; ++k) s += k < stars ? kIconStar : kIconStarEmpty;
        // The lookups are not checked for null, so these names have to match those set in the
        // template.
        row->transform().FindDeep("Stars")->gameObject().GetComponent<Text>()->text = s;
        // Numbers count down from 120 while distance and fare rise: the last row, i = 11, is #109
        // with 8.9 km and a fare of 35500.
        row->transform().FindDeep("Title")->gameObject().GetComponent<Text>()->text =
            "Pesanan #" + std::to_string(120 - i) + " · " +
            format::Fixed(1.2f + 0.7f * static_cast<float>(i), 1) + " km";
        row->transform().FindDeep("Fare")->gameObject().GetComponent<Text>()->text =
            "Rp." + format::N0(8000 + 2500 * i);
    }
}

void BuildControls(Engine& e, RectTransform& root) {
    RectTransform& ring = Place(e, "Joystick", root, {0, 0}, {70, 30}, {220, 220});
    Fill(ring, Color{0.14f, 0.2f, 0.23f, 0.35f}, 110);
    RectTransform& knob = Place(e, "Handle", ring, {0.5f, 0.5f}, {0, 0}, {96, 96});
    Fill(knob, Color{1, 1, 1, 0.92f}, 48, true);
    // The component sits on the ring, which is the touch area, and is told which child to move as
    // the knob.
    ring.gameObject().AddComponent<FixedJoystick>().SetHandle(&knob);

    // Makes one pedal: a 140 circle with a HoldButton and an icon. It captures by reference, which
    // is fine because it is called just below and not stored.
    auto hold = [&](const char* name, Vec2 pos, const char* icon, Color color) {
        RectTransform& rt = Place(e, name, root, {1, 0}, pos, {140, 140});
        Fill(rt, color, 70, true);
        rt.gameObject().AddComponent<HoldButton>();
        Label(e, rt, icon, 60, Color::White(), TextAnchor::MiddleCenter);
    };
    hold("Gas", {-60, 36}, kIconUp, kApp);
    hold("Rem", {-230, 36}, kIconDown, kDanger);
}

void BuildPopup(Engine& e, RectTransform& root) {
    // Anchored to the top edge, so y = 200 starts the pop-up above the screen and the negative y
    // it moves to lies inside. The move waits 0.3 s and then takes 0.8 s; without a tween service
    // the pop-up is put in place at once.
    RectTransform& popup = Place(e, "PopUpOrderan", root, {0.5f, 1}, {-60, 200}, {660, 104});
    Fill(popup, kCard, 26, true);
    RectTransform& icon = Place(e, "Icon", popup, {0, 0.5f}, {24, 0}, {64, 64});
    Fill(icon, kWarm, 32);
    Label(e, icon, kIconBell, 34, Color::White(), TextAnchor::MiddleCenter);
    RectTransform& text = Place(e, "Text", popup, {0, 0.5f}, {108, 0}, {530, 80});
    Text& t = Label(e, text, "Orderan baru! Rp.15.000 · 2.4\u00a0km", 30, kInk);
    t.fontStyle = FontStyle::Bold;
    // Drops in from above the screen, as the phone's order pop-up does.
    if (TweenSystem* tweens = e.service<TweenSystem>())
        tweens->MoveLocalY(popup.gameObject(), -28.f, 0.8f).SetEase(Ease::OutBack).SetDelay(0.3f);
    else
        popup.SetAnchoredPosition({-60, -28});

    // A full-screen blocker over everything, off until something needs the screen to itself.
    RectTransform& blocker = RectTransform::Create(e, "Blocker", &root);
    blocker.Stretch();
    Fill(blocker, Color{0, 0, 0, 0.5f});
    // As the last child of the root it lies over the rest of the page, so it has to start inactive
    // or it would dim everything below it.
    blocker.gameObject().SetActive(false);
}

// Keeps the bars moving so their fills can be watched.
class WidgetTestAnimator : public Component {
  public:
    // Not owned, and either may stay null when its image was not found; Update then leaves that
    // bar alone.
    Image* stamina = nullptr;
    Image* fuel = nullptr;
    void Update() override {
        // Unscaled time, so the bars go on moving even when the game's time scale is 0.
        float t = static_cast<float>(time().unscaledTime);
        // Swings between 0.35 and 0.85 about every 7.9 s, and the fuel below between 0.65 and 0.75
        // about every 12.6 s. Both stay inside the 0 to 1 that a fill can show.
        if (stamina) stamina->fillAmount = 0.6f + 0.25f * std::sin(t * 0.8f);
        if (fuel) fuel->fillAmount = 0.7f + 0.05f * std::sin(t * 0.5f);
    }
};

void BuildWidgetTest(Engine& e) {
    UiSystem::Ensure(e);
    // Has to come before BuildPopup, which asks for this service. An already installed one is
    // kept.
    if (!e.service<TweenSystem>()) TweenSystem::Install(e);
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = kScreenBg;

    Canvas& canvas = Canvas::Create(e, "Canvas");
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& backdrop = RectTransform::Create(e, "Latar", &root);
    backdrop.Stretch();
    // Built first so that it lies behind the rest, and taken out of hit testing so that it does
    // not catch touches on the bare page.
    Fill(backdrop, kScreenBg).raycastTarget = false;

    BuildHud(e, root);
    BuildSettingsCard(e, root);
    BuildBankCard(e, root);
    BuildHistoryCard(e, root);
    BuildControls(e, root);
    BuildPopup(e, root);

    // Runs after the builders because the named images have to exist before they can be found.
    auto& animator = canvas.gameObject().AddComponent<WidgetTestAnimator>();
    if (Transform* s = root.transform().FindDeep("StaminaFill"))
        animator.stamina = s->gameObject().GetComponent<Image>();
    if (Transform* f = root.transform().FindDeep("FuelFill"))
        animator.fuel = f->gameObject().GetComponent<Image>();
}

}  // namespace

void RegisterWidgetTestScene(Engine& engine) { engine.RegisterScene("WidgetTest", BuildWidgetTest); }

}  // namespace narik
