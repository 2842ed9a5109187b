/*
 * Builds the phone, its driver app and the riding HUD as one tree of rectangles on a single
 * canvas, and fills a PhoneLayout with pointers to the parts that change later. No taps are
 * handled and no figures updated here; the texts are starting values. Each helper takes a parent,
 * adds its children and stores what it hands on in the same ui object. The body comes before the
 * app and the status bar because both hang on its screen, and later siblings are drawn over
 * earlier ones. Movable parts begin hidden: shifted aside, scaled to zero or inactive.
 */
#include "scenes/kota/PhoneLayout.h"

#include <string>

#include "orders/AnimasiHP.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/Wallet.h"
#include "ui/ButtonShortcut.h"
#include "ui/FitToHeight.h"
#include "ui/HudLayout.h"
#include "ui/StarBar.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

// Phone geometry, reference units.
constexpr float kPhoneWidth = 440.f;
// Put away, the body sits this far right of its open place: past the screen's edge, shadow and all.
constexpr float kPutAwayX = -hud::kPhonePos.x + kPhoneWidth + 48.f;
constexpr float kPhoneHeight = 800.f;
// Margin of the screen inside the body at the sides and the top, which leaves it 440 - 2 * 12 =
// 416 wide.
constexpr float kBezel = 12.f;
// Space under the screen for the home button; the screen is 800 - 92 - 12 = 696 high.
constexpr float kChin = 92.f;
constexpr float kStatusBar = 40.f;
// With the status bar, this header and the tab bar taken off, 696 - 40 - 76 - 96 = 484 remain for
// an app screen. The rows of the profile and the order screen are placed to end within that.
constexpr float kAppHeader = 76.f;
constexpr float kTabBar = 96.f;
constexpr float kNotifWidth = 760.f;
constexpr float kNotifHeight = 150.f;
constexpr float kProgressWidth = 400.f;

// --- HUD: money top left, the route progress top centre, the phone button above the right controls.

void BuildHud(Engine& e, RectTransform& root, PhoneLayout& ui) {
    ui.hudSaldo = &BuildMoneyCard(e, root);

    // The bar itself carries no picture: its children are the card behind, the track, the flag,
    // the marker and the kilometres left, and hiding it hides them all.
    // Bottom centre, between the thumbs' controls, where neither the open phone nor the minimap hides it.
    RectTransform& bar = Place(e, "ProgressJarak", root, {0.5f, 0}, {-64, 76}, {kProgressWidth, 18});
    ui.progressBar = &bar;
    // Negative insets push the card out past the bar: 96 + 400 + 224 = 720 wide and 34 + 18 + 34 =
    // 86 high, so a radius of 43 rounds its ends fully. The extra width on the right makes room
    // for the flag and the distance.
    Fill(Stretch(e, "Kartu", bar, -96, -34, -224, -34), Color{1, 1, 1, 0.92f}, 43, true);
    Fill(Stretch(e, "Jalur", bar), kAppSoft, 9);
    RectTransform& start = Place(e, "Mulai", bar, {0, 0.5f}, {-80, 0}, {64, 64});
    Label(e, start, kIconRoad, 30, kMuted, TextAnchor::MiddleCenter);
    RectTransform& flag = Place(e, "Bendera", bar, {1, 0.5f}, {24, 0}, {48, 48});
    // The pivot goes to the left edge so the flag extends to the right, beyond the end of the
    // track, instead of back over it.
    flag.pivot = {0, 0.5f};
    Label(e, flag, kIconFlag, 30, kInk, TextAnchor::MiddleCenter);
    // Anchored at the middle of the bar: an x of -200 is the start of the 400 wide track and 200
    // its end.
    RectTransform& marker = Place(e, "PosisiPemain", bar, {0.5f, 0.5f}, {0, 0}, {60, 60});
    Fill(marker, kApp, 30, true);
    Label(e, marker, kIconMotor, 28, Color::White(), TextAnchor::MiddleCenter);
    ui.progressMarker = &marker;
    ui.jarakLeft = &LabelAt(e, "SisaJarak", bar, {1, 0.5f}, {200, 0}, {120, 48}, "0.0km", 30, kInk,
                            TextAnchor::MiddleRight, FontStyle::Bold);

    RectTransform& phoneButton = Place(e, "TombolHP", root, {1, 1}, hud::kPhoneButtonPos,
                                       {hud::kPhoneButtonSize, hud::kPhoneButtonSize});
    Fill(phoneButton, kApp, hud::kPhoneButtonSize * 0.5f, true);
    ui.phoneButton = &phoneButton.gameObject().AddComponent<Button>();
    phoneButton.gameObject().AddComponent<ButtonShortcut>().key = Key::Tab;  // a pad's Y button too
    Label(e, phoneButton, kIconPhone, 56, Color::White(), TextAnchor::MiddleCenter);
}

// --- The notification that drops in from the top.

void BuildNotification(Engine& e, RectTransform& root, PhoneLayout& ui) {
    // Left of the open phone, so an order that drops in while it is open covers none of its buttons.
    const Vec2 dockPos{hud::kPhonePos.x - kPhoneWidth - hud::kColumnGap, -24.f};
    // The dock marks the shown place and stays put; the card inside is the part that moves, so its
    // hidden and shown positions are offsets from the dock.
    RectTransform& dock = Place(e, "NotifDock", root, {1, 1}, dockPos, {kNotifWidth, kNotifHeight});
    RectTransform& card = Stretch(e, "PopUpOrderan", dock);
    // Takes the constant from AnimasiHP rather than a number of its own, so card and animation
    // agree on where hidden is.
    card.transform().SetLocalPosition({0, AnimasiHP::kPopUpHiddenY, 0});
    ui.popUp = &card;
    Fill(card, kCard, 32, true);
    ui.notification = &card.gameObject().AddComponent<Button>();
    RectTransform& icon = Place(e, "Ikon", card, {0, 0.5f}, {24, 0}, {100, 100});
    Fill(icon, kApp, 26);
    Label(e, icon, kIconMotor, 50, Color::White(), TextAnchor::MiddleCenter);
    LabelAt(e, "Aplikasi", card, {0, 1}, {148, -18}, {560, 34},
            std::string(kIconBell) + "  Narik Driver · sekarang", 24, kMuted);
    LabelAt(e, "Judul", card, {0, 1}, {148, -52}, {580, 48}, "Orderan baru masuk!", 36, kInk,
            TextAnchor::MiddleLeft, FontStyle::Bold);
    LabelAt(e, "Isi", card, {0, 1}, {148, -98}, {580, 36}, "Ketuk untuk membuka HP dan lihat detailnya", 26,
            kMuted);
}

// --- The phone body, the status bar and the home screen.

void BuildPhoneBody(Engine& e, RectTransform& root, PhoneLayout& ui) {
    PhoneLayout::Body& p = ui.body;
    // Two levels: the dock holds the open place and carries FitToHeight, while the outline inside
    // it carries the put-away offset. Moving the outline takes the whole phone along, as
    // everything else hangs below it.
    RectTransform& dock = Place(e, "HPDock", root, {1, 1}, hud::kPhonePos, {kPhoneWidth, kPhoneHeight});
    auto& fit = dock.gameObject().AddComponent<FitToHeight>();
    fit.topMargin = hud::kPhoneTop;
    fit.bottomReserve = hud::kPhoneBottomReserve;
    RectTransform& outline = Stretch(e, "HPOutline", dock);
    // The phone begins put away; the same offset is handed on in putAwayX, so code that moves the
    // phone needs no copy of the number.
    outline.transform().SetLocalPosition({kPutAwayX, 0, 0});
    p.putAwayX = kPutAwayX;
    p.outline = &outline;
    Image& body = Fill(outline, kPhoneBezel, 60, true);
    body.shadow.softness = 26;
    body.shadow.offset = {-8, -10};

    // The insets run left, bottom, right, top: the deep one at the bottom is the chin with the
    // home button.
    RectTransform& screen = Stretch(e, "Layar", outline, kBezel, kChin, kBezel, kBezel);
    Fill(screen, kPhoneWallpaper, 46);
    p.screen = &screen;
    // Soft rings on the wallpaper, clipped by the screen's straight edges (clear of its corners).
    screen.gameObject().AddComponent<RectMask>();
    // A radius of half the size makes a circle. It reaches past the screen's right edge, where the
    // mask cuts it off. As decoration it must not catch taps, hence raycastTarget off.
    Fill(Place(e, "Hiasan1", screen, {1, 0.5f}, {200, 120}, {400, 400}), Color{0.2f, 0.6f, 0.58f, 0.35f}, 200)
        .raycastTarget = false;
    Fill(Place(e, "Hiasan2", screen, {0, 0.5f}, {-190, -150}, {340, 340}), Color{0.96f, 0.65f, 0.14f, 0.2f},
         170)
        .raycastTarget = false;

    RectTransform& home = Place(e, "TombolHome", outline, {0.5f, 0}, {0, 0}, {220, kChin});
    // A fully transparent image: it draws nothing but gives the button a surface to hit, 220 by
    // 92, far larger than the visible ring.
    home.gameObject().AddComponent<Image>().color = Color{0, 0, 0, 0};
    ui.homeButton = &home.gameObject().AddComponent<Button>();
    RectTransform& ring = Place(e, "Cincin", home, {0.5f, 0.5f}, {0, 0}, {60, 60});
    Fill(ring, Color::Hex(0x3A4048), 30);
    Fill(Place(e, "Dalam", ring, {0.5f, 0.5f}, {0, 0}, {48, 48}), kPhoneBezel, 24).raycastTarget = false;
    // Fill has already put an Image on the ring, so the pointer can be used directly. Taps pass
    // through ring and centre to the home button.
    ring.gameObject().GetComponent<Image>()->raycastTarget = false;

    // Home screen: the clock, the wallet and the driver app's icon.
    ui.clockHome = &LabelAt(e, "Jam", screen, {0.5f, 1}, {0, -70}, {380, 120}, "00:00", 104, Color::White(),
                            TextAnchor::MiddleCenter, FontStyle::Bold);
    LabelAt(e, "Sapaan", screen, {0.5f, 1}, {0, -186}, {380, 40}, "Semangat narik hari ini!", 28,
            Color{1, 1, 1, 0.8f}, TextAnchor::MiddleCenter);
    RectTransform& wallet = Place(e, "Dompet", screen, {0.5f, 1}, {0, -250}, {372, 112});
    Fill(wallet, Color{1, 1, 1, 0.14f}, 28);
    LabelAt(e, "Label", wallet, {0, 1}, {24, -14}, {320, 34}, std::string(kIconMoney) + "  Dompet", 26,
            Color{1, 1, 1, 0.8f});
    // The wallet, the HUD and the profile each have a balance text of their own, so a change of
    // balance has to be written to all three.
    ui.saldoHp = &LabelAt(e, "Saldo", wallet, {0, 0}, {24, 12}, {330, 54}, "Rp.0", 42, Color::White(),
                          TextAnchor::MiddleLeft, FontStyle::Bold);

    RectTransform& icon = Place(e, "IconOjol", screen, {0.5f, 0}, {0, 150}, {150, 150});
    // A centred pivot makes scaling work around the icon's middle. It also changes what the
    // position refers to, so the position is set again: a centre at 215 with a height of 150 spans
    // 140 to 290 above the screen's bottom.
    icon.pivot = {0.5f, 0.5f};
    icon.SetAnchoredPosition({0, 215});
    Fill(icon, kApp, 38, true);
    ui.appIcon = &icon.gameObject().AddComponent<Button>();
    LabelAt(e, "Logo", icon, {0.5f, 0.5f}, {0, 8}, {150, 100}, kIconMotor, 72, Color::White(),
            TextAnchor::MiddleCenter);
    Fill(Place(e, "Titik", icon, {1, 1}, {-14, -14}, {26, 26}), kAmber, 13).raycastTarget = false;
    LabelAt(e, "Nama", icon, {0.5f, 0}, {0, -50}, {260, 40}, "Narik Driver", 28, Color::White(),
            TextAnchor::MiddleCenter, FontStyle::Bold);
    LabelAt(e, "Petunjuk", screen, {0.5f, 0}, {0, 24}, {380, 34}, "Ketuk ikon untuk mulai narik", 24,
            Color{1, 1, 1, 0.65f}, TextAnchor::MiddleCenter);
    p.icon = &icon;
}

// Called after the app, so the bar is a later sibling. The app window leaves the top 40 of the
// screen free for it, which keeps the time and the signs visible while the app is open.
void BuildStatusBar(Engine& e, RectTransform& screen, PhoneLayout& ui) {
    RectTransform& bar = Row(e, "StatusBar", screen, 0, kStatusBar, 28);
    ui.clockStatusBar = &LabelAt(e, "Jam", bar, {0, 0.5f}, {0, 0}, {120, kStatusBar}, "00:00", 24,
                                 Color::White(), TextAnchor::MiddleLeft, FontStyle::Bold);
    Fill(Place(e, "Kamera", bar, {0.5f, 0.5f}, {0, 0}, {96, 26}), Color::Black(), 13);
    LabelAt(e, "Sinyal", bar, {1, 0.5f}, {0, 0}, {140, kStatusBar},
            std::string(kIconSignal) + "  " + kIconWifi + "  " + kIconBattery, 22, Color::White(),
            TextAnchor::MiddleRight);
}

// --- The driver app.

void BuildProfile(Engine& e, RectTransform& content, PhoneLayout& ui, PhoneLayout::App& app) {
    // The one content screen the build leaves active, so it is what the app shows first; the
    // others are switched off as they are made.
    RectTransform& profile = Stretch(e, "BgProfile", content);
    Fill(profile, kScreenBg).raycastTarget = false;
    app.profile = &profile;

    // Cards are placed by top offset and height: this one ends at 14 + 104 = 118 and the next
    // begins at 130. Making a card taller means moving those below it by hand.
    RectTransform& status = RowCard(e, "KartuStatus", profile, 14, 104);
    RectTransform& dot = Place(e, "Indikator", status, {0, 0.5f}, {22, 0}, {34, 34});
    // The image is kept so that its colour can follow the status. It starts red to match the
    // "Offline" on the button, and the two have to change together.
    ui.statusImage = &Fill(dot, Color{0.75f, 0.f, 0.f, 1.f}, 17);
    LabelAt(e, "Judul", status, {0, 1}, {70, -18}, {180, 34}, "Status", 24, kMuted);
    LabelAt(e, "Sub", status, {0, 0}, {70, 18}, {180, 40}, "Aplikasi", 30, kInk, TextAnchor::MiddleLeft,
            FontStyle::Bold);
    RectTransform& toggle = Place(e, "TombolStatus", status, {1, 0.5f}, {-14, 0}, {160, 88});
    // ButtonOn returns the button and gives back its caption through this pointer, so the wording
    // can be changed later.
    Text* caption = nullptr;
    ui.statusButton = &ButtonOn(
        e, toggle, "Offline",
        ButtonLook{
            .color = kIdle, .textColor = Color::White(), .fontSize = 30, .radius = 44, .shadow = false},
        &caption);
    ui.statusCaption = caption;

    RectTransform& balance = RowCard(e, "KartuSaldo", profile, 130, 104);
    LabelAt(e, "Judul", balance, {0, 1}, {24, -16}, {300, 32}, std::string(kIconMoney) + "  Saldo Kamu", 24,
            kMuted);
    ui.saldoProfile = &LabelAt(e, "Nilai", balance, {0, 0}, {24, 12}, {340, 52}, "Rp. 0", 40, kAppDark,
                               TextAnchor::MiddleLeft, FontStyle::Bold);

    RectTransform& counters = RowCard(e, "KartuOrder", profile, 246, 116);
    const char* names[] = {"Total", "Selesai", "Batal"};
    // Addresses of the result fields, in the same order as names; the loop stores each label
    // through them. Reordering one array without the other would swap the figures.
    Text** outs[] = {&ui.totalOrder, &ui.orderSelesai, &ui.orderBatal};
    for (int i = 0; i < 3; ++i) {
        RectTransform& col = Node(e, names[i], counters);
        // Each column takes a third of the card's width through its anchors, and a zero sizeDelta
        // adds nothing to that. The 3.f matters: integer division would give 0 for every left
        // edge. The middle column runs from 0.33 to 0.67.
        col.anchorMin = {i / 3.f, 0};
        col.anchorMax = {(i + 1) / 3.f, 1};
        col.sizeDelta = {0, 0};
        col.SetAnchoredPosition({0, 0});
        *outs[i] = &LabelAt(e, "Angka", col, {0.5f, 1}, {0, -14}, {120, 52}, "0", 42, i == 2 ? kDanger : kApp,
                            TextAnchor::MiddleCenter, FontStyle::Bold);
        LabelAt(e, "Label", col, {0.5f, 0}, {0, 14}, {120, 34}, names[i], 24, kMuted,
                TextAnchor::MiddleCenter);
    }

    RectTransform& rating = RowCard(e, "KartuRating", profile, 376, 92);
    LabelAt(e, "Judul", rating, {0, 0.5f}, {24, 0}, {120, 40}, "Rating", 28, kInk, TextAnchor::MiddleLeft,
            FontStyle::Bold);
    // The average in half stars: grey stars, gold ones over them as far as the fill goes, empty before
    // the first ride.
    app.stars = &MakeStarBar(e, "Bintang", rating, {1, 0.5f}, {-22, 0}, 44.f);
}

// What a finished ride earned, over the order screen for a moment after the finish button.
void BuildFinishCard(Engine& e, RectTransform& content, PhoneLayout::App& app) {
    RectTransform& card = Stretch(e, "HasilPerjalanan", content);
    Fill(card, kScreenBg);
    RectTransform& box = RowCard(e, "Kartu", card, 24, 400);
    LabelAt(e, "Judul", box, {0.5f, 1}, {0, -20}, {360, 48}, std::string(kIconCheck) + "  Perjalanan Selesai",
            32, kOk, TextAnchor::MiddleCenter, FontStyle::Bold);
    app.finishFare = &LabelAt(e, "Tarif", box, {0.5f, 1}, {0, -84}, {360, 64}, "+Rp.0", 46, kAppDark,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    app.finishStars = &MakeStarBar(e, "Bintang", box, {0.5f, 1}, {0, -200}, 52.f);
    RectTransform& review = Place(e, "Ulasan", box, {0.5f, 1}, {0, -250}, {360, 130});
    app.finishReview = &Label(e, review, "", 26, kInk, TextAnchor::UpperCenter);
    app.finishReview->lineSpacing = 1.1f;
    app.finishCard = &card.gameObject();
    card.gameObject().SetActive(false);
}

void BuildOrderScreen(Engine& e, RectTransform& content, PhoneLayout& ui, PhoneLayout::App& app) {
    RectTransform& order = Stretch(e, "BgOrderan", content);
    Fill(order, kScreenBg);
    app.order = &order;

    // The rows end above the tab bar, so no button is cut by it.
    RectTransform& head = Row(e, "Judul", order, 8, 64, 20);
    app.orderTitle = &Label(e, head, "Belum Ada Orderan", 36, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform& timer = Place(e, "Hitungan", head, {1, 0.5f}, {0, 0}, {72, 72});
    app.countdownBadge = &timer.gameObject();
    Fill(timer, kAmber, 36, true);
    ui.countdown = &LabelAt(e, "Angka", timer, {0.5f, 0.5f}, {0, 6}, {72, 44}, "5", 36, Color::White(),
                            TextAnchor::MiddleCenter, FontStyle::Bold);
    LabelAt(e, "Detik", timer, {0.5f, 0}, {0, 4}, {72, 20}, "detik", 16, Color::White(),
            TextAnchor::MiddleCenter);

    // Who, where and for how much: shown once the offer is priced, never with placeholders.
    RectTransform& details = Stretch(e, "Rincian", order);
    app.orderDetails = &details.gameObject();
    app.pricingNote = &LabelAt(e, "Menghitung", order, {0.5f, 1}, {0, -180}, {380, 60},
                               "Menghitung rute\u2026", 28, kMuted, TextAnchor::MiddleCenter)
                           .gameObject();
    app.pricingNote->SetActive(false);

    RectTransform& passenger = RowCard(e, "Penumpang", details, 80, 80);
    RectTransform& avatar = Place(e, "Avatar", passenger, {0, 0.5f}, {14, 0}, {60, 60});
    Fill(avatar, kAppSoft, 30);
    Label(e, avatar, kIconUser, 32, kApp, TextAnchor::MiddleCenter);
    ui.namaPenumpang = &LabelAt(e, "Nama", passenger, {0, 1}, {88, -8}, {300, 42}, "-", 32, kInk,
                                TextAnchor::MiddleLeft, FontStyle::Bold);
    LabelAt(e, "Peran", passenger, {0, 0}, {88, 8}, {300, 28}, "Penumpang", 22, kMuted);

    RectTransform& route = RowCard(e, "Rute", details, 168, 112);
    LabelAt(e, "IkonDari", route, {0, 1}, {14, -6}, {44, 48}, kIconDot, 28, kOk, TextAnchor::MiddleCenter);
    LabelAt(e, "LabelDari", route, {0, 1}, {66, -4}, {300, 22}, "Jemput", 20, kMuted);
    ui.dari = &LabelAt(e, "Dari", route, {0, 1}, {66, -24}, {320, 32}, "-", 28, kInk, TextAnchor::MiddleLeft,
                       FontStyle::Bold);
    Fill(Place(e, "Garis", route, {0, 0.5f}, {34, 0}, {4, 22}), Color::Hex(0xC9D3D1), 2).raycastTarget =
        false;
    LabelAt(e, "IkonTujuan", route, {0, 0}, {14, 6}, {44, 48}, kIconPin, 30, kDanger,
            TextAnchor::MiddleCenter);
    LabelAt(e, "LabelTujuan", route, {0, 0}, {66, 32}, {300, 22}, "Antar", 20, kMuted);
    ui.tujuan = &LabelAt(e, "Tujuan", route, {0, 0}, {66, 2}, {320, 32}, "-", 28, kInk,
                         TextAnchor::MiddleLeft, FontStyle::Bold);

    // Two tiles, each on half of the row: of 416 - 2 * 16 = 384 a half is 192, the sizeDelta of -8
    // makes each tile 184, and the shifts of -4 and 4 push them outwards, leaving 16 between them.
    RectTransform& stats = Row(e, "Angka", details, 288, 80, 16);
    RectTransform& distance = Node(e, "Jarak", stats);
    distance.anchorMin = {0, 0};
    distance.anchorMax = {0.5f, 1};
    distance.sizeDelta = {-8, 0};
    distance.SetAnchoredPosition({-4, 0});
    Fill(distance, kCard, 20, true).shadow.softness = 10;
    LabelAt(e, "Label", distance, {0, 1}, {18, -8}, {160, 24}, "Jarak", 20, kMuted);
    ui.jarak = &LabelAt(e, "Nilai", distance, {0, 0}, {18, 6}, {170, 44}, "0.0km", 34, kInk,
                        TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform& fare = Node(e, "Tarif", stats);
    fare.anchorMin = {0.5f, 0};
    fare.anchorMax = {1, 1};
    fare.sizeDelta = {-8, 0};
    fare.SetAnchoredPosition({4, 0});
    Fill(fare, kAppSoft, 20, true).shadow.softness = 10;
    LabelAt(e, "Label", fare, {0, 1}, {18, -8}, {160, 24}, "Tarif", 20, kAppDark);
    // The currency sign is a separate label, so harga takes the bare number, while the balance
    // texts carry theirs within the string.
    LabelAt(e, "Rp", fare, {0, 0}, {18, 6}, {40, 44}, "Rp", 24, kAppDark, TextAnchor::MiddleLeft,
            FontStyle::Bold);
    ui.harga = &LabelAt(e, "Nilai", fare, {0, 0}, {56, 6}, {130, 44}, "0", 34, kAppDark,
                        TextAnchor::MiddleLeft, FontStyle::Bold);

    // One row serves several states: refuse and accept stand side by side, 146 + 222 of its 384
    // leaving a gap of 16, while cancel and finish are each stretched over the full row. Since
    // these overlap, the pair, cancel and finish have to take turns; the build leaves the pair on.
    RectTransform& actions = Row(e, "Aksi", order, 376, 88, 16);
    RectTransform& tolak = Place(e, "TombolTolak", actions, {0, 0.5f}, {0, 0}, {146, 88});
    ui.tolak = &ButtonOn(
        e, tolak, "Tolak",
        ButtonLook{
            .color = kDangerSoft, .textColor = kDanger, .fontSize = 30, .radius = 26, .shadow = false});
    RectTransform& terima = Place(e, "TombolTerima", actions, {1, 0.5f}, {0, 0}, {222, 88});
    ui.terima = &ButtonOn(
        e, terima, "Terima",
        ButtonLook{
            .color = kApp, .textColor = Color::White(), .fontSize = 32, .radius = 26, .shadow = false});
    RectTransform& batal = Stretch(e, "TombolBatalkan", actions);
    ui.batalkan = &ButtonOn(
        e, batal, "Batalkan Orderan",
        ButtonLook{
            .color = kDangerSoft, .textColor = kDanger, .fontSize = 30, .radius = 26, .shadow = false});
    batal.gameObject().SetActive(false);
    RectTransform& selesai = Stretch(e, "TombolSelesai", actions);
    ui.selesaikan = &ButtonOn(
        e, selesai, "Selesaikan Orderan",
        ButtonLook{.color = kOk, .textColor = Color::White(), .fontSize = 30, .radius = 26, .shadow = false});
    selesai.gameObject().SetActive(false);

    // The cancel confirmation covers the order screen.
    RectTransform& veil = Stretch(e, "PanelBatalkan", order);
    Fill(veil, Color{0.05f, 0.1f, 0.12f, 0.6f});
    RectTransform& box = Place(e, "Kotak", veil, {0.5f, 0.5f}, {0, 0}, {360, 300});
    Fill(box, kCard, 28, true);
    LabelAt(e, "Judul", box, {0.5f, 1}, {0, -26}, {320, 48}, "Batalkan orderan?", 34, kInk,
            TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform& why = Place(e, "Isi", box, {0.5f, 1}, {0, -80}, {310, 90});
    Text& whyText = Label(e, why, "Pembatalan tercatat di profilmu dan tidak dibayar.", 24, kMuted,
                          TextAnchor::UpperCenter);
    whyText.lineSpacing = 1.1f;
    RectTransform& no = Place(e, "TombolTidak", box, {0, 0}, {20, 20}, {150, 88});
    ui.batalTidak = &ButtonOn(
        e, no, "Tidak",
        ButtonLook{.color = kScreenBg, .textColor = kInk, .fontSize = 28, .radius = 24, .shadow = false});
    RectTransform& yes = Place(e, "TombolYa", box, {1, 0}, {-20, 20}, {150, 88});
    ui.batalYa = &ButtonOn(
        e, yes, "Ya, Batal",
        ButtonLook{
            .color = kDanger, .textColor = Color::White(), .fontSize = 28, .radius = 24, .shadow = false});
    // Its own inactive state is separate from that of the screen below: activating the order
    // screen later does not bring the confirmation up.
    veil.gameObject().SetActive(false);
    app.cancelPanel = &veil.gameObject();
    order.gameObject().SetActive(false);
}

void BuildHistoryScreen(Engine& e, RectTransform& content, PhoneLayout& ui, PhoneLayout::App& app) {
    RectTransform& history = Stretch(e, "BgHistory", content);
    Fill(history, kScreenBg);
    app.history = &history;
    Label(e, Row(e, "Judul", history, 12, 60, 20), "Riwayat Orderan", 34, kInk, TextAnchor::MiddleLeft,
          FontStyle::Bold);
    RectTransform& viewport = Stretch(e, "Daftar", history, 12, 12, 12, 84);
    // Transparent, but still a surface to hit, so a drag that starts between the entries can
    // scroll the list.
    viewport.gameObject().AddComponent<Image>().color = Color{0, 0, 0, 0};
    viewport.gameObject().AddComponent<RectMask>();
    // Sits beside the list, not in it, so the layout group does not count it as an entry.
    LabelAt(e, "Kosong", viewport, {0.5f, 1}, {0, -60}, {360, 40}, "Belum ada riwayat orderan", 26, kMuted,
            TextAnchor::MiddleCenter);
    // Starts with no height: the group stacks the entries 12 apart and the fitter grows the list
    // to hold them, which gives the scroll rect its range.
    RectTransform& list = Row(e, "KontenHistory", viewport, 0, 0, 0);
    auto& layout = list.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.spacing = 12;
    layout.padding = {4, 4, 4, 4};
    list.gameObject().AddComponent<ContentSizeFitter>();
    auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&list);
    ui.historyContent = &list;
    history.gameObject().SetActive(false);
}

void BuildTabs(Engine& e, RectTransform& window, PhoneLayout& ui, PhoneLayout::App& app) {
    RectTransform& tabs = Node(e, "ButtonBawah", window);
    tabs.anchorMin = {0, 0};
    tabs.anchorMax = {1, 0};
    tabs.pivot = {0.5f, 0};
    tabs.sizeDelta = {0, kTabBar};
    tabs.SetAnchoredPosition({0, 0});
    Fill(tabs, kCard, 0, true).shadow.offset = {0, 4};
    app.tabs = &tabs;
    // Keeps each tab's name, icon, caption and target field in one row, so the order here is the
    // order on screen.
    struct Tab {
        const char* name;
        const char* icon;
        const char* label;
        Button** out;
    } items[] = {{"TabProfil", kIconUser, "Profil", &ui.tabProfil},
                 {"TabOrderan", kIconMotor, "Orderan", &ui.tabOrderan},
                 {"TabRiwayat", kIconHistory, "Riwayat", &ui.tabRiwayat}};
    for (int i = 0; i < 3; ++i) {
        RectTransform& tab = Node(e, items[i].name, tabs);
        tab.anchorMin = {i / 3.f, 0};
        tab.anchorMax = {(i + 1) / 3.f, 1};
        tab.sizeDelta = {0, 0};
        tab.SetAnchoredPosition({0, 0});
        // Icon and label cover only part of the tab; the invisible image makes its full third
        // tappable.
        Image& hit = tab.gameObject().AddComponent<Image>();
        hit.color = Color{1, 1, 1, 0};
        Button& button = tab.gameObject().AddComponent<Button>();
        button.colors.pressed = {0.85f, 0.92f, 0.91f, 1};
        *items[i].out = &button;
        LabelAt(e, "Ikon", tab, {0.5f, 1}, {0, -12}, {120, 40}, items[i].icon, 34, kApp,
                TextAnchor::MiddleCenter);
        LabelAt(e, "Label", tab, {0.5f, 0}, {0, 10}, {140, 30}, items[i].label, 22, kInk,
                TextAnchor::MiddleCenter);
    }
    // Has to follow the loop, which sets this pointer. The Orderan tab begins disabled, while the
    // other two are left as they were made.
    ui.tabOrderan->interactable = false;
}

void BuildApp(Engine& e, RectTransform& screen, PhoneLayout& ui) {
    PhoneLayout::App& app = ui.app;
    RectTransform& window = Stretch(e, "OjolApp", screen, 0, 0, 0, kStatusBar);
    // Closed means scaled to nothing rather than inactive, so the objects inside stay active and
    // can be updated while unseen.
    window.transform().SetLocalScale({0, 0, 0});
    Fill(window, kScreenBg, 40);
    app.window = &window;

    RectTransform& header = Row(e, "Header", window, 0, kAppHeader, 0);
    Fill(header, kApp);
    LabelAt(e, "Judul", header, {0, 0.5f}, {24, 0}, {300, 56}, std::string(kIconMotor) + "  Narik Driver", 34,
            Color::White(), TextAnchor::MiddleLeft, FontStyle::Bold);
    // At 88 the button is taller than the 76 header and reaches 6 past it above and below, a
    // bigger target than the bare sign suggests.
    RectTransform& close = Place(e, "TombolTutup", header, {1, 0.5f}, {-4, 0}, {88, 88});
    ui.closeApp = &ButtonOn(e, close, kIconClose,
                            ButtonLook{.color = Color{1, 1, 1, 0},
                                       .textColor = Color::White(),
                                       .fontSize = 34,
                                       .radius = 44,
                                       .shadow = false});

    RectTransform& content = Stretch(e, "Konten", window, 0, kTabBar, 0, kAppHeader);
    BuildProfile(e, content, ui, app);
    BuildOrderScreen(e, content, ui, app);
    BuildHistoryScreen(e, content, ui, app);
    BuildFinishCard(e, content, app);  // over whichever screen the finish leaves up
    BuildTabs(e, window, ui, app);

    // The status announcement pops up over the app.
    RectTransform& popUp = Place(e, "PanelStatusAplikasi", window, {0.5f, 0.5f}, {0, 40}, {384, 170});
    popUp.transform().SetLocalScale({0, 0, 0});
    Fill(popUp, Color::Hex(0x22303A), 30, true).raycastTarget = false;
    RectTransform& msg = Stretch(e, "Teks", popUp, 20, 16, 20, 16);
    ui.statusText = &Label(e, msg, "", 26, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
    ui.statusText->lineSpacing = 1.15f;
    app.statusPopUp = &popUp.gameObject();
}

}  // namespace

PhoneLayout BuildPhoneLayout(Engine& engine) {
    PhoneLayout ui;
    ui.canvas = &Canvas::Create(engine, "KanvasHP");
    ui.canvas->sortingOrder = 20;
    RectTransform& root = *ui.canvas->GetComponent<RectTransform>();
    ui.hudRoot = &root;
    BuildHud(engine, root, ui);
    // Must come before BuildApp and BuildStatusBar: it sets ui.body.screen, which both calls
    // dereference without a check.
    BuildPhoneBody(engine, root, ui);
    BuildApp(engine, *ui.body.screen, ui);
    BuildStatusBar(engine, *ui.body.screen, ui);
    // Comes last, so that a notification is drawn over the HUD and the phone.
    BuildNotification(engine, root, ui);
    return ui;
}

}  // namespace narik
