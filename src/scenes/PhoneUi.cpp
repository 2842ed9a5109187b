/*
 * Builds the HUD, the phone and its driver app, creates the order, route and fare components they
 * show, and joins the two sides. BuildPhoneUi makes the logic components first, then the widget
 * tree from the canvas inwards. The building functions leave their widgets in PhoneUi, PhoneParts
 * and AppParts, from which the pointers are then copied into the components; the button listeners
 * come last. Movable parts start in their resting state: the phone pushed aside, the app window
 * and status announcement at zero scale, the order and history screens inactive.
 */
#include "scenes/PhoneUi.h"

#include <string>

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "orders/AnimasiHP.h"
#include "orders/DistanceToPrice.h"
#include "orders/Kiv_OrderManager.h"
#include "orders/NPCNaikMotor.h"
#include "orders/PathGPS.h"
#include "orders/PhoneClock.h"
#include "orders/RandomizeNPCChar.h"
#include "orders/StatusAplikasiLabel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/data/CustomerRoster.h"
#include "scenes/data/ReviewTexts.h"
#include "scenes/templates/HistoryLineTemplate.h"

namespace narik {

namespace {

using namespace icons;

// The driver app's own colours: a deep teal with an amber accent.
const Color kApp = Color::Hex(0x0C6B66);
const Color kAppDark = Color::Hex(0x084D4A);
const Color kAppSoft = Color::Hex(0xD3ECE9);
const Color kAccent = Color::Hex(0xF5A524);
const Color kInk = Color::Hex(0x1F2A30);
const Color kMuted = Color::Hex(0x6F7D83);
const Color kScreenBg = Color::Hex(0xEEF3F2);
const Color kCard = Color::Hex(0xFFFFFF);
const Color kDanger = Color::Hex(0xD64545);
const Color kDangerSoft = Color::Hex(0xFBE3E3);
const Color kOk = Color::Hex(0x1E9E5A);
const Color kBezelColor = Color::Hex(0x171B20);
const Color kWallpaper = Color::Hex(0x143E45);
const Color kRoute = Color::Hex(0x2F80ED);

// Phone geometry, reference units. Put away, the body sits kPutAwayX to the right: past the edge.
constexpr float kPhoneWidth = 440.f;
// The bezel and chin leave a screen of 440 - 2 * 12 = 416 by 800 - 92 - 12 = 696 units. Widths
// further down are chosen to fit that, so a change here has to be followed through the cards and
// their labels.
constexpr float kPhoneHeight = 800.f;
constexpr float kBezel = 12.f;
constexpr float kChin = 92.f;
constexpr float kStatusBar = 40.f;
constexpr float kAppHeader = 76.f;
// Serves both as the height of the tab bar and as the bottom inset of the app's content, which
// keeps the pages from running under the tabs.
constexpr float kTabBar = 96.f;
constexpr float kNotifWidth = 760.f;
constexpr float kNotifHeight = 150.f;
constexpr float kProgressWidth = 560.f;

// Small helpers that create a widget under a parent and hand back a reference for further
// adjustment. They keep nothing but the engine, so one builder can serve the whole tree.
struct Builder {
    Engine& e;

    RectTransform& Node(RectTransform& parent, const std::string& name) {
        return RectTransform::Create(e, name, &parent);
    }
    RectTransform& Place(RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        RectTransform& rt = Node(parent, name);
        rt.AnchorAt(anchor, pos, size);
        return rt;
    }
    // The margins run left, bottom, right, top. A negative margin pushes that side out beyond the
    // parent, which the progress card uses.
    RectTransform& Stretched(RectTransform& parent, const std::string& name, float l = 0, float b = 0,
                             float r = 0, float t = 0) {
        RectTransform& rt = Node(parent, name);
        rt.Stretch(l, b, r, t);
        return rt;
    }
    // A band across the parent's width, `top` below its top edge.
    RectTransform& Row(RectTransform& parent, const std::string& name, float top, float height, float inset) {
        // The anchors span the parent's width, so sizeDelta.x is a difference from that width and
        // not a width: an inset of 16 in the 416 unit screen gives 416 - 32 = 384. The pivot on
        // the top edge makes a change of height grow the row downwards.
        RectTransform& rt = Node(parent, name);
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {-2 * inset, height};
        rt.SetAnchoredPosition({0, -top});
        return rt;
    }
    Image& Fill(RectTransform& rt, Color color, float radius = 0.f, bool shadow = false) {
        // Each call adds an Image component, so a rectangle should be filled once. MakeButton and
        // Card already do it for theirs.
        Image& img = rt.gameObject().AddComponent<Image>();
        img.color = color;
        img.cornerRadius = radius;
        img.shadow.enabled = shadow;
        return img;
    }
    Text& Label(RectTransform& parent, const std::string& text, float size, Color color,
                TextAnchor align = TextAnchor::MiddleLeft, FontStyle style = FontStyle::Normal,
                const std::string& name = "Text") {
        // The text gets a child rectangle of its own, which lets it share a parent with an image,
        // a button or other labels. It takes no touches, so a press on a caption reaches the
        // button beneath.
        RectTransform& rt = Stretched(parent, name);
        Text& t = rt.gameObject().AddComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = align;
        t.fontStyle = style;
        t.raycastTarget = false;
        return t;
    }
    Text& LabelAt(RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                  const std::string& text, float fontSize, Color color,
                  TextAnchor align = TextAnchor::MiddleLeft, FontStyle style = FontStyle::Normal) {
        RectTransform& rt = Place(parent, name, anchor, pos, size);
        // The label sits one level below the named rectangle: the returned Text belongs to the
        // child called "Text", not to the object that carries the name given here.
        return Label(rt, text, fontSize, color, align, style);
    }
    Button& MakeButton(RectTransform& rt, Color color, float radius, const std::string& caption, float size,
                       Color textColor, Text** captionOut = nullptr) {
        Fill(rt, color, radius);
        Button& b = rt.gameObject().AddComponent<Button>();
        Text& t = Label(rt, caption, size, textColor, TextAnchor::MiddleCenter, FontStyle::Bold, "Caption");
        // The caption is handed out only on request, for buttons whose wording changes later, such
        // as the status button.
        if (captionOut) *captionOut = &t;
        return b;
    }
    RectTransform& Card(RectTransform& parent, const std::string& name, float top, float height) {
        // The fixed inset of 16 makes each card in the 416 unit wide app 384 units wide.
        RectTransform& rt = Row(parent, name, top, height, 16);
        Fill(rt, kCard, 24, true).shadow.softness = 12;
        return rt;
    }
};

template <typename T, typename F>
void Wire(Button& button, T* target, const char* binding, F call) {
    // The target is captured as a bare pointer and dereferenced at the press, so the call sees the
    // component's state at that moment and not at wiring time. The lambda is not mutable, so the
    // callable must be usable as const.
    button.onClick.AddListener(target, binding, [target, call] { call(*target); });
}

GameManager& EnsureGameManager(Engine& e) {
    // An existing manager is reused, so building the phone again does not add a second one beside
    // it.
    if (GameManager* existing = e.FindObjectOfType<GameManager>(true)) return *existing;
    return e.CreateObject("GameManager").AddComponent<GameManager>();
}

CanvasManager& EnsureCanvasManager(Engine& e) {
    if (CanvasManager* existing = e.FindObjectOfType<CanvasManager>(true)) return *existing;
    return e.CreateObject("CanvasManager").AddComponent<CanvasManager>();
}

std::vector<CustomerScriptable> RosterCharacters() {
    std::vector<CustomerScriptable> characters;
    // Copies the character part out of each roster entry; the customer's list is then independent
    // of the roster.
    for (const scenes::RosterEntry& entry : scenes::CustomerRoster()) characters.push_back(entry.character);
    return characters;
}

// --- HUD: money top left, the route progress top centre, the phone button above the right controls.

void BuildHud(Builder& b, RectTransform& root, PhoneUi& ui) {
    // The radii are half the heights, 44 of 88 for the card and 32 of 64 for the coin, which gives
    // a pill and a circle. The amount starts at 92, which is 12 + 64 for the coin and 16 of space.
    RectTransform& money = b.Place(root, "HudSaldo", {0, 1}, {36, -32}, {440, 88});
    b.Fill(money, kCard, 44, true);
    RectTransform& coin = b.Place(money, "Ikon", {0, 0.5f}, {12, 0}, {64, 64});
    b.Fill(coin, kApp, 32);
    b.Label(coin, kIconMoney, 30, Color::White(), TextAnchor::MiddleCenter);
    ui.hudSaldo = &b.LabelAt(money, "Nilai", {0, 0.5f}, {92, 0}, {336, 64}, "Saldo: Rp.0", 32, kAppDark,
                             TextAnchor::MiddleLeft, FontStyle::Bold);

    // The bar itself carries no picture: its children are the card behind, the track, the flag,
    // the marker and the kilometres left, and hiding it hides them all.
    RectTransform& bar = b.Place(root, "ProgressJarak", {0.5f, 1}, {-64, -78}, {kProgressWidth, 18});
    ui.progressBar = &bar;
    // Negative margins make the card larger than the bar: 560 + 96 + 224 = 880 wide and 18 + 2 *
    // 34 = 86 high, so a radius of 43 rounds its ends fully. The uneven sides make room for the
    // road icon on the left and for the flag and the distance on the right.
    b.Fill(b.Stretched(bar, "Kartu", -96, -34, -224, -34), Color{1, 1, 1, 0.92f}, 43, true);
    b.Fill(b.Stretched(bar, "Jalur"), kAppSoft, 9);
    RectTransform& start = b.Place(bar, "Mulai", {0, 0.5f}, {-80, 0}, {64, 64});
    b.Label(start, kIconRoad, 30, kMuted, TextAnchor::MiddleCenter);
    RectTransform& flag = b.Place(bar, "Bendera", {1, 0.5f}, {24, 0}, {48, 48});
    // With its pivot on the left edge the flag extends outwards from the end of the bar instead of
    // back over it.
    flag.pivot = {0, 0.5f};
    b.Label(flag, kIconFlag, 30, kInk, TextAnchor::MiddleCenter);
    RectTransform& marker = b.Place(bar, "PosisiPemain", {0.5f, 0.5f}, {0, 0}, {60, 60});
    b.Fill(marker, kApp, 30, true);
    b.Label(marker, kIconMotor, 28, Color::White(), TextAnchor::MiddleCenter);
    // The marker is a child of the bar, so its position is relative to the bar. Both are given to
    // PathGPS at the end of the build.
    ui.progressMarker = &marker;
    ui.jarakLeft = &b.LabelAt(bar, "SisaJarak", {1, 0.5f}, {200, 0}, {120, 48}, "0.0km", 30, kInk,
                              TextAnchor::MiddleRight, FontStyle::Bold);

    RectTransform& phoneButton = b.Place(root, "TombolHP", {1, 0}, {-60, 420}, {112, 112});
    b.Fill(phoneButton, kApp, 56, true);
    ui.phoneButton = &phoneButton.gameObject().AddComponent<Button>();
    b.Label(phoneButton, kIconPhone, 56, Color::White(), TextAnchor::MiddleCenter);
}

// --- The notification that drops in from the top.

void BuildNotification(Builder& b, RectTransform& root, PhoneUi& ui, RectTransform*& popUp) {
    // The dock marks the resting place and stays put, while the card inside it is what moves. The
    // card's local position is therefore an offset from the shown place, and 0 means fully shown.
    RectTransform& dock = b.Place(root, "NotifDock", {0.5f, 1}, {0, -24}, {kNotifWidth, kNotifHeight});
    RectTransform& card = b.Stretched(dock, "PopUpOrderan");
    card.transform().SetLocalPosition({0, AnimasiHP::kPopUpHiddenY, 0});
    // Handed back to the caller, which gives it to AnimasiHP as the rectangle to move; PhoneUi
    // keeps just the button on it.
    popUp = &card;
    b.Fill(card, kCard, 32, true);
    ui.notification = &card.gameObject().AddComponent<Button>();
    RectTransform& icon = b.Place(card, "Ikon", {0, 0.5f}, {24, 0}, {100, 100});
    b.Fill(icon, kApp, 26);
    b.Label(icon, kIconMotor, 50, Color::White(), TextAnchor::MiddleCenter);
    b.LabelAt(card, "Aplikasi", {0, 1}, {148, -18}, {560, 34},
              std::string(kIconBell) + "  Narik Driver · sekarang", 24, kMuted);
    b.LabelAt(card, "Judul", {0, 1}, {148, -52}, {580, 48}, "Orderan baru masuk!", 36, kInk,
              TextAnchor::MiddleLeft, FontStyle::Bold);
    b.LabelAt(card, "Isi", {0, 1}, {148, -98}, {580, 36}, "Ketuk untuk membuka HP dan lihat detailnya", 26,
              kMuted);
}

// --- The phone body, the status bar and the home screen.

struct PhoneParts {
    // The body that moves in and out. The other two are the screen, under which the app and the
    // status bar are built, and the app's icon on it.
    RectTransform* outline = nullptr;
    RectTransform* screen = nullptr;
    RectTransform* icon = nullptr;
};

PhoneParts BuildPhoneBody(Builder& b, RectTransform& root, PhoneUi& ui, PhoneClock& clock) {
    PhoneParts p;
    RectTransform& dock = b.Place(root, "HPDock", {1, 1}, {-24, -20}, {kPhoneWidth, kPhoneHeight});
    RectTransform& outline = b.Stretched(dock, "HPOutline");
    // As with the notification, the dock is fixed and the outline is offset from it. Everything on
    // the phone is below the outline and moves with it.
    outline.transform().SetLocalPosition({AnimasiHP::kPutAwayX, 0, 0});
    p.outline = &outline;
    Image& body = b.Fill(outline, kBezelColor, 60, true);
    body.shadow.softness = 26;
    body.shadow.offset = {-8, -10};

    RectTransform& screen = b.Stretched(outline, "Layar", kBezel, kChin, kBezel, kBezel);
    b.Fill(screen, kWallpaper, 46);
    p.screen = &screen;
    // Soft rings on the wallpaper, clipped by the screen's straight edges (clear of its corners).
    screen.gameObject().AddComponent<RectMask>();
    b.Fill(b.Place(screen, "Hiasan1", {1, 0.5f}, {200, 120}, {400, 400}), Color{0.2f, 0.6f, 0.58f, 0.35f},
           200)
        .raycastTarget = false;
    b.Fill(b.Place(screen, "Hiasan2", {0, 0.5f}, {-190, -150}, {340, 340}), Color{0.96f, 0.65f, 0.14f, 0.2f},
           170)
        .raycastTarget = false;

    // As high as the chin, so the button covers the strip below the screen without reaching into
    // it.
    RectTransform& home = b.Place(outline, "TombolHome", {0.5f, 0}, {0, 0}, {220, kChin});
    // The fully transparent image gives the button a surface to be touched on, wider than the ring
    // that is drawn. The ring and its inner disc ignore touches, so presses on them land here too.
    home.gameObject().AddComponent<Image>().color = Color{0, 0, 0, 0};
    ui.homeButton = &home.gameObject().AddComponent<Button>();
    RectTransform& ring = b.Place(home, "Cincin", {0.5f, 0.5f}, {0, 0}, {60, 60});
    b.Fill(ring, Color::Hex(0x3A4048), 30);
    b.Fill(b.Place(ring, "Dalam", {0.5f, 0.5f}, {0, 0}, {48, 48}), kBezelColor, 24).raycastTarget = false;
    ring.gameObject().GetComponent<Image>()->raycastTarget = false;

    // Home screen: the clock, the wallet and the driver app's icon.
    clock.homeText = &b.LabelAt(screen, "Jam", {0.5f, 1}, {0, -70}, {380, 120}, "00:00", 104, Color::White(),
                                TextAnchor::MiddleCenter, FontStyle::Bold);
    b.LabelAt(screen, "Sapaan", {0.5f, 1}, {0, -186}, {380, 40}, "Semangat narik hari ini!", 28,
              Color{1, 1, 1, 0.8f}, TextAnchor::MiddleCenter);
    RectTransform& wallet = b.Place(screen, "Dompet", {0.5f, 1}, {0, -250}, {372, 112});
    b.Fill(wallet, Color{1, 1, 1, 0.14f}, 28);
    b.LabelAt(wallet, "Label", {0, 1}, {24, -14}, {320, 34}, std::string(kIconMoney) + "  Dompet", 26,
              Color{1, 1, 1, 0.8f});
    ui.saldoHp = &b.LabelAt(wallet, "Saldo", {0, 0}, {24, 12}, {330, 54}, "Rp.0", 42, Color::White(),
                            TextAnchor::MiddleLeft, FontStyle::Bold);

    RectTransform& icon = b.Place(screen, "IconOjol", {0.5f, 0}, {0, 150}, {150, 150});
    // A central pivot lets the icon scale evenly about its middle. The position is set again
    // because it now refers to the centre: 215 above the bottom edge, the 150 unit icon reaches
    // from 140 to 290.
    icon.pivot = {0.5f, 0.5f};
    icon.SetAnchoredPosition({0, 215});
    b.Fill(icon, kApp, 38, true);
    ui.appIcon = &icon.gameObject().AddComponent<Button>();
    b.LabelAt(icon, "Logo", {0.5f, 0.5f}, {0, 8}, {150, 100}, kIconMotor, 72, Color::White(),
              TextAnchor::MiddleCenter);
    b.Fill(b.Place(icon, "Titik", {1, 1}, {-14, -14}, {26, 26}), kAccent, 13).raycastTarget = false;
    b.LabelAt(icon, "Nama", {0.5f, 0}, {0, -50}, {260, 40}, "Narik Driver", 28, Color::White(),
              TextAnchor::MiddleCenter, FontStyle::Bold);
    b.LabelAt(screen, "Petunjuk", {0.5f, 0}, {0, 24}, {380, 34}, "Ketuk ikon untuk mulai narik", 24,
              Color{1, 1, 1, 0.65f}, TextAnchor::MiddleCenter);
    p.icon = &icon;
    return p;
}

void BuildStatusBar(Builder& b, RectTransform& screen, PhoneClock& clock) {
    // The app window leaves out this strip at the top, so the time and the signal icons remain in
    // view while the app is open.
    RectTransform& bar = b.Row(screen, "StatusBar", 0, kStatusBar, 28);
    clock.statusBarText = &b.LabelAt(bar, "Jam", {0, 0.5f}, {0, 0}, {120, kStatusBar}, "00:00", 24,
                                     Color::White(), TextAnchor::MiddleLeft, FontStyle::Bold);
    b.Fill(b.Place(bar, "Kamera", {0.5f, 0.5f}, {0, 0}, {96, 26}), Color::Black(), 13);
    b.LabelAt(bar, "Sinyal", {1, 0.5f}, {0, 0}, {140, kStatusBar},
              std::string(kIconSignal) + "  " + kIconWifi + "  " + kIconBattery, 22, Color::White(),
              TextAnchor::MiddleRight);
}

// --- The driver app.

struct AppParts {
    // Pieces of the app that the wiring needs but PhoneUi does not offer. Each pointer is null
    // until the matching build function has run.
    RectTransform* window = nullptr;
    RectTransform* profile = nullptr;
    RectTransform* order = nullptr;
    RectTransform* history = nullptr;
    RectTransform* tabs = nullptr;
    GameObject* statusPopUp = nullptr;
    GameObject* cancelPanel = nullptr;
    Image* stars = nullptr;
};

void BuildProfile(Builder& b, RectTransform& content, PhoneUi& ui, AppParts& app) {
    RectTransform& profile = b.Stretched(content, "BgProfile");
    b.Fill(profile, kScreenBg).raycastTarget = false;
    app.profile = &profile;

    RectTransform& status = b.Card(profile, "KartuStatus", 14, 104);
    RectTransform& dot = b.Place(status, "Indikator", {0, 0.5f}, {22, 0}, {34, 34});
    // Starts red, in keeping with the button's "Offline" caption. The image goes to the order
    // manager, which looks after the status from then on.
    ui.statusImage = &b.Fill(dot, Color{0.75f, 0.f, 0.f, 1.f}, 17);
    b.LabelAt(status, "Judul", {0, 1}, {70, -18}, {180, 34}, "Status", 24, kMuted);
    b.LabelAt(status, "Sub", {0, 0}, {70, 18}, {180, 40}, "Aplikasi", 30, kInk, TextAnchor::MiddleLeft,
              FontStyle::Bold);
    RectTransform& toggle = b.Place(status, "TombolStatus", {1, 0.5f}, {-14, 0}, {160, 88});
    Text* caption = nullptr;
    ui.statusButton =
        &b.MakeButton(toggle, Color::Hex(0x9AA5AB), 44, "Offline", 30, Color::White(), &caption);
    // This component needs the caption, the button's background and the order manager. The manager
    // must therefore exist before the app is built.
    auto& label = toggle.gameObject().AddComponent<StatusAplikasiLabel>();
    label.caption = caption;
    label.background = toggle.gameObject().GetComponent<Image>();
    label.orderManager = ui.orders;

    RectTransform& balance = b.Card(profile, "KartuSaldo", 130, 104);
    b.LabelAt(balance, "Judul", {0, 1}, {24, -16}, {300, 32}, std::string(kIconMoney) + "  Saldo Kamu", 24,
              kMuted);
    ui.saldoProfile = &b.LabelAt(balance, "Nilai", {0, 0}, {24, 12}, {340, 52}, "Rp. 0", 40, kAppDark,
                                 TextAnchor::MiddleLeft, FontStyle::Bold);

    RectTransform& counters = b.Card(profile, "KartuOrder", 246, 116);
    const char* names[] = {"Total", "Selesai", "Batal"};
    // The two arrays run in parallel: outs[i] is the PhoneUi field that receives the number shown
    // above names[i]. Reordering one without the other would show a count under the wrong label.
    Text** outs[] = {&ui.totalOrder, &ui.orderSelesai, &ui.orderBatal};
    for (int i = 0; i < 3; ++i) {
        RectTransform& col = b.Node(counters, names[i]);
        // Anchors split the card into thirds; the middle column runs from 1/3 to 2/3. The float
        // divisor matters, as integer division would give 0. Of the card's 384 units each column
        // gets 128, enough for the 120 unit labels.
        col.anchorMin = {i / 3.f, 0};
        col.anchorMax = {(i + 1) / 3.f, 1};
        col.sizeDelta = {0, 0};
        col.SetAnchoredPosition({0, 0});
        *outs[i] = &b.LabelAt(col, "Angka", {0.5f, 1}, {0, -14}, {120, 52}, "0", 42, i == 2 ? kDanger : kApp,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
        b.LabelAt(col, "Label", {0.5f, 0}, {0, 14}, {120, 34}, names[i], 24, kMuted,
                  TextAnchor::MiddleCenter);
    }

    RectTransform& rating = b.Card(profile, "KartuRating", 376, 92);
    b.LabelAt(rating, "Judul", {0, 0.5f}, {24, 0}, {120, 40}, "Rating", 28, kInk, TextAnchor::MiddleLeft,
              FontStyle::Bold);
    // The rating is drawn as a bar below a fixed row of five stars. Both are 200 units wide, so a
    // fill of 0.8 covers 160 units, below about four stars. The stars themselves do not change.
    RectTransform& track = b.Place(rating, "Bintang", {1, 0.5f}, {-22, -24}, {200, 10});
    b.Fill(track, Color::Hex(0xE3E8E7), 5);
    RectTransform& fillRt = b.Stretched(track, "Isi");
    Image& fill = b.Fill(fillRt, kAccent, 5);
    fill.type = Image::Type::Filled;
    fill.fillAmount = 0.f;
    app.stars = &fill;
    std::string stars;
    // The space goes between the stars and not after the last one, where it would push the
    // right-aligned row off the edge.
    for (int i = 0; i < 5; ++i) stars += std::string(kIconStar) + (i < 4 ? " " : "");
    b.LabelAt(rating, "Ikon", {1, 0.5f}, {-22, 8}, {200, 40}, stars, 30, kAccent, TextAnchor::MiddleRight);
}

void BuildOrderScreen(Builder& b, RectTransform& content, PhoneUi& ui, AppParts& app) {
    RectTransform& order = b.Stretched(content, "BgOrderan");
    b.Fill(order, kScreenBg);
    app.order = &order;

    // The bands of this screen are placed by hand. From the passenger card on, each top is the
    // previous top plus its height plus 10: 94 + 84 + 10 = 188, 188 + 112 + 10 = 310, 310 + 80 +
    // 10 = 400. Changing a height means moving the bands below it.
    RectTransform& head = b.Row(order, "Judul", 12, 72, 20);
    b.Label(head, "Orderan Baru", 36, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform& timer = b.Place(head, "Hitungan", {1, 0.5f}, {0, 0}, {72, 72});
    b.Fill(timer, kAccent, 36, true);
    // The order manager receives this text for its countdown; the 5 is what shows until it writes.
    ui.countdown = &b.LabelAt(timer, "Angka", {0.5f, 0.5f}, {0, 6}, {72, 44}, "5", 36, Color::White(),
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    b.LabelAt(timer, "Detik", {0.5f, 0}, {0, 4}, {72, 20}, "detik", 16, Color::White(),
              TextAnchor::MiddleCenter);

    RectTransform& passenger = b.Card(order, "Penumpang", 94, 84);
    RectTransform& avatar = b.Place(passenger, "Avatar", {0, 0.5f}, {14, 0}, {60, 60});
    b.Fill(avatar, kAppSoft, 30);
    b.Label(avatar, kIconUser, 32, kApp, TextAnchor::MiddleCenter);
    ui.namaPenumpang = &b.LabelAt(passenger, "Nama", {0, 1}, {88, -8}, {300, 42}, "-", 32, kInk,
                                  TextAnchor::MiddleLeft, FontStyle::Bold);
    b.LabelAt(passenger, "Peran", {0, 0}, {88, 8}, {300, 28}, "Penumpang", 22, kMuted);

    RectTransform& route = b.Card(order, "Rute", 188, 112);
    b.LabelAt(route, "IkonDari", {0, 1}, {14, -6}, {44, 48}, kIconDot, 28, kOk, TextAnchor::MiddleCenter);
    b.LabelAt(route, "LabelDari", {0, 1}, {66, -4}, {300, 22}, "Jemput", 20, kMuted);
    ui.dari = &b.LabelAt(route, "Dari", {0, 1}, {66, -24}, {320, 32}, "-", 28, kInk, TextAnchor::MiddleLeft,
                         FontStyle::Bold);
    b.Fill(b.Place(route, "Garis", {0, 0.5f}, {34, 0}, {4, 22}), Color::Hex(0xC9D3D1), 2).raycastTarget =
        false;
    b.LabelAt(route, "IkonTujuan", {0, 0}, {14, 6}, {44, 48}, kIconPin, 30, kDanger,
              TextAnchor::MiddleCenter);
    b.LabelAt(route, "LabelTujuan", {0, 0}, {66, 32}, {300, 22}, "Antar", 20, kMuted);
    ui.tujuan = &b.LabelAt(route, "Tujuan", {0, 0}, {66, 2}, {320, 32}, "-", 28, kInk, TextAnchor::MiddleLeft,
                           FontStyle::Bold);

    RectTransform& stats = b.Row(order, "Angka", 310, 80, 16);
    RectTransform& distance = b.Node(stats, "Jarak");
    distance.anchorMin = {0, 0};
    distance.anchorMax = {0.5f, 1};
    // Each half of the 384 unit row is 192 wide; taking off 8 leaves a card of 184. The shifts of
    // -4 here and 4 on the fare card add to that and leave a gap of 16 between the two.
    distance.sizeDelta = {-8, 0};
    distance.SetAnchoredPosition({-4, 0});
    b.Fill(distance, kCard, 20, true).shadow.softness = 10;
    b.LabelAt(distance, "Label", {0, 1}, {18, -8}, {160, 24}, "Jarak", 20, kMuted);
    ui.jarak = &b.LabelAt(distance, "Nilai", {0, 0}, {18, 6}, {170, 44}, "0.0km", 34, kInk,
                          TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform& fare = b.Node(stats, "Tarif");
    fare.anchorMin = {0.5f, 0};
    fare.anchorMax = {1, 1};
    fare.sizeDelta = {-8, 0};
    fare.SetAnchoredPosition({4, 0});
    b.Fill(fare, kAppSoft, 20, true).shadow.softness = 10;
    b.LabelAt(fare, "Label", {0, 1}, {18, -8}, {160, 24}, "Tarif", 20, kAppDark);
    b.LabelAt(fare, "Rp", {0, 0}, {18, 6}, {40, 44}, "Rp", 24, kAppDark, TextAnchor::MiddleLeft,
              FontStyle::Bold);
    ui.harga = &b.LabelAt(fare, "Nilai", {0, 0}, {56, 6}, {130, 44}, "0", 34, kAppDark,
                          TextAnchor::MiddleLeft, FontStyle::Bold);

    // Four buttons share this row in two stages. Reject and accept sit side by side, 146 + 222 =
    // 368 of 384 units, leaving 16 between them. Cancel and finish each fill the row and start
    // inactive, so they do not cover the first pair.
    RectTransform& actions = b.Row(order, "Aksi", 400, 88, 16);
    RectTransform& tolak = b.Place(actions, "TombolTolak", {0, 0.5f}, {0, 0}, {146, 88});
    ui.tolak = &b.MakeButton(tolak, kDangerSoft, 26, "Tolak", 30, kDanger);
    RectTransform& terima = b.Place(actions, "TombolTerima", {1, 0.5f}, {0, 0}, {222, 88});
    ui.terima = &b.MakeButton(terima, kApp, 26, "Terima", 32, Color::White());
    RectTransform& batal = b.Stretched(actions, "TombolBatalkan");
    ui.batalkan = &b.MakeButton(batal, kDangerSoft, 26, "Batalkan Orderan", 30, kDanger);
    batal.gameObject().SetActive(false);
    RectTransform& selesai = b.Stretched(actions, "TombolSelesai");
    ui.selesaikan = &b.MakeButton(selesai, kOk, 26, "Selesaikan Orderan", 30, Color::White());
    selesai.gameObject().SetActive(false);

    // The cancel confirmation covers the order screen.
    RectTransform& veil = b.Stretched(order, "PanelBatalkan");
    // The dim layer is also an image that takes touches, so the order's buttons cannot be pressed
    // through it while the question is open.
    b.Fill(veil, Color{0.05f, 0.1f, 0.12f, 0.6f});
    RectTransform& box = b.Place(veil, "Kotak", {0.5f, 0.5f}, {0, 0}, {360, 300});
    b.Fill(box, kCard, 28, true);
    b.LabelAt(box, "Judul", {0.5f, 1}, {0, -26}, {320, 48}, "Batalkan orderan?", 34, kInk,
              TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform& why = b.Place(box, "Isi", {0.5f, 1}, {0, -80}, {310, 90});
    // A label stretches over its parent, so the text gets a 310 unit wide box of its own to wrap
    // in.
    Text& whyText = b.Label(why, "Pembatalan tercatat di profilmu dan tidak dibayar.", 24, kMuted,
                            TextAnchor::UpperCenter);
    whyText.lineSpacing = 1.1f;
    RectTransform& no = b.Place(box, "TombolTidak", {0, 0}, {20, 20}, {150, 88});
    ui.batalTidak = &b.MakeButton(no, kScreenBg, 24, "Tidak", 28, kInk);
    RectTransform& yes = b.Place(box, "TombolYa", {1, 0}, {-20, 20}, {150, 88});
    ui.batalYa = &b.MakeButton(yes, kDanger, 24, "Ya, Batal", 28, Color::White());
    veil.gameObject().SetActive(false);
    app.cancelPanel = &veil.gameObject();
    // Deactivating the page hides its whole subtree. The buttons and the cancel panel keep their
    // own active flags, which decide what appears when the page is shown.
    order.gameObject().SetActive(false);
}

void BuildHistoryScreen(Builder& b, RectTransform& content, PhoneUi& ui, AppParts& app) {
    RectTransform& history = b.Stretched(content, "BgHistory");
    b.Fill(history, kScreenBg);
    app.history = &history;
    b.Label(b.Row(history, "Judul", 12, 60, 20), "Riwayat Orderan", 34, kInk, TextAnchor::MiddleLeft,
            FontStyle::Bold);
    // The top margin of 84 clears the title: 12 above it, 60 for its height and 12 below.
    RectTransform& viewport = b.Stretched(history, "Daftar", 12, 12, 12, 84);
    // The transparent image makes the gaps between the cards touchable, so a drag that begins
    // there still reaches the scroll view.
    viewport.gameObject().AddComponent<Image>().color = Color{0, 0, 0, 0};
    viewport.gameObject().AddComponent<RectMask>();
    // The hint belongs to the viewport and not to the list, so the layout group does not arrange
    // it as though it were an entry.
    b.LabelAt(viewport, "Kosong", {0.5f, 1}, {0, -60}, {360, 40}, "Belum ada riwayat orderan", 26, kMuted,
              TextAnchor::MiddleCenter);
    // The list begins with no height; the layout group and the size fitter give it the height of
    // its entries. Being a row pinned to the top edge, it grows downwards, and the viewport's mask
    // cuts off what does not fit.
    RectTransform& list = b.Row(viewport, "KontenHistory", 0, 0, 0);
    auto& layout = list.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.spacing = 12;
    layout.padding = {4, 4, 4, 4};
    list.gameObject().AddComponent<ContentSizeFitter>();
    auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&list);
    ui.historyContent = &list;
    // Of the three pages only the profile is left active, so it is the one seen when the app first
    // opens.
    history.gameObject().SetActive(false);
}

void BuildTabs(Builder& b, RectTransform& window, PhoneUi& ui, AppParts& app) {
    RectTransform& tabs = b.Node(window, "ButtonBawah");
    tabs.anchorMin = {0, 0};
    tabs.anchorMax = {1, 0};
    // The pivot on the bottom edge makes the bar rise from the window's edge by its full height.
    tabs.pivot = {0.5f, 0};
    tabs.sizeDelta = {0, kTabBar};
    tabs.SetAnchoredPosition({0, 0});
    b.Fill(tabs, kCard, 0, true).shadow.offset = {0, 4};
    app.tabs = &tabs;
    struct Tab {
        const char* name;
        const char* icon;
        const char* label;
        // Points at the PhoneUi field that the loop fills with the new button, so the table and
        // the loop cover the tabs without a case for each.
        Button** out;
    } items[] = {{"TabProfil", kIconUser, "Profil", &ui.tabProfil},
                 {"TabOrderan", kIconMotor, "Orderan", &ui.tabOrderan},
                 {"TabRiwayat", kIconHistory, "Riwayat", &ui.tabRiwayat}};
    for (int i = 0; i < 3; ++i) {
        RectTransform& tab = b.Node(tabs, items[i].name);
        tab.anchorMin = {i / 3.f, 0};
        tab.anchorMax = {(i + 1) / 3.f, 1};
        tab.sizeDelta = {0, 0};
        tab.SetAnchoredPosition({0, 0});
        // The invisible image makes the whole third of the bar pressable, not just the icon and
        // the word.
        Image& hit = tab.gameObject().AddComponent<Image>();
        hit.color = Color{1, 1, 1, 0};
        Button& button = tab.gameObject().AddComponent<Button>();
        button.colors.pressed = {0.85f, 0.92f, 0.91f, 1};
        *items[i].out = &button;
        b.LabelAt(tab, "Ikon", {0.5f, 1}, {0, -12}, {120, 40}, items[i].icon, 34, kApp,
                  TextAnchor::MiddleCenter);
        b.LabelAt(tab, "Label", {0.5f, 0}, {0, 10}, {140, 30}, items[i].label, 22, kInk,
                  TextAnchor::MiddleCenter);
    }
    // Has to follow the loop, which sets this pointer. The order page is out of reach from the
    // tabs until the button is enabled; the order manager is given it as orderanButton.
    ui.tabOrderan->interactable = false;
}

AppParts BuildApp(Builder& b, RectTransform& screen, PhoneUi& ui) {
    AppParts app;
    RectTransform& window = b.Stretched(screen, "OjolApp", 0, 0, 0, kStatusBar);
    // A closed app has zero scale rather than being inactive: it cannot be seen, yet its objects
    // stay active. AnimasiHP receives this window to open and close.
    window.transform().SetLocalScale({0, 0, 0});
    b.Fill(window, kScreenBg, 40);
    app.window = &window;

    RectTransform& header = b.Row(window, "Header", 0, kAppHeader, 0);
    b.Fill(header, kApp);
    b.LabelAt(header, "Judul", {0, 0.5f}, {24, 0}, {300, 56}, std::string(kIconMotor) + "  Narik Driver", 34,
              Color::White(), TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform& close = b.Place(header, "TombolTutup", {1, 0.5f}, {-4, 0}, {88, 88});
    ui.closeApp = &b.MakeButton(close, Color{1, 1, 1, 0}, 44, kIconClose, 34, Color::White());

    // The margins equal the heights of the tab bar and the header, so the three pages fill exactly
    // the space between them.
    RectTransform& content = b.Stretched(window, "Konten", 0, kTabBar, 0, kAppHeader);
    BuildProfile(b, content, ui, app);
    BuildOrderScreen(b, content, ui, app);
    BuildHistoryScreen(b, content, ui, app);
    BuildTabs(b, window, ui, app);

    // The status announcement pops up over the app.
    RectTransform& popUp = b.Place(window, "PanelStatusAplikasi", {0.5f, 0.5f}, {0, 40}, {384, 170});
    popUp.transform().SetLocalScale({0, 0, 0});
    // The announcement ignores touches, so the app beneath can still be used while it is up.
    b.Fill(popUp, Color::Hex(0x22303A), 30, true).raycastTarget = false;
    RectTransform& msg = b.Stretched(popUp, "Teks", 20, 16, 20, 16);
    ui.statusText = &b.Label(msg, "", 26, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
    ui.statusText->lineSpacing = 1.15f;
    app.statusPopUp = &popUp.gameObject();
    return app;
}

// --- The logic, and how the screen drives it.

void WireButtons(PhoneUi& ui, AppParts& app) {
    // Copied into locals so the wiring reads the same throughout. Every button used below is
    // dereferenced, so the whole tree must have been built before this runs.
    AnimasiHP* phone = ui.phone;
    Kiv_OrderManager* orders = ui.orders;
    Wire(*ui.phoneButton, phone, "AnimasiHP.TombolBukaHP", [](AnimasiHP& p) { p.TombolBukaHP(); });
    // The home button and the HUD's phone button call the same operation.
    Wire(*ui.homeButton, phone, "AnimasiHP.TombolBukaHP", [](AnimasiHP& p) { p.TombolBukaHP(); });
    Wire(*ui.appIcon, phone, "AnimasiHP.OpenOjolApp", [](AnimasiHP& p) { p.OpenOjolApp(); });
    Wire(*ui.closeApp, phone, "AnimasiHP.CloseOjolApp", [](AnimasiHP& p) { p.CloseOjolApp(); });
    // Tapping the notification brings the phone and the order up, as on a real phone.
    Wire(*ui.notification, phone, "AnimasiHP.BukaHP", [](AnimasiHP& p) {
        // BukaHP is skipped when the phone is already out. The steps go from the outside in: the
        // body, the app, then the order page.
        if (!p.isOpened()) p.BukaHP();
        p.OpenOjolApp();
        p.TombolOrderan();
    });
    Wire(*ui.tabProfil, phone, "AnimasiHP.TombolProfile", [](AnimasiHP& p) { p.TombolProfile(); });
    Wire(*ui.tabOrderan, phone, "AnimasiHP.TombolOrderan", [](AnimasiHP& p) { p.TombolOrderan(); });
    Wire(*ui.tabRiwayat, phone, "AnimasiHP.TombolHistory", [](AnimasiHP& p) { p.TombolHistory(); });
    Wire(*ui.statusButton, orders, "Kiv_OrderManager.TombolStatusAplikasi",
         [](Kiv_OrderManager& o) { o.TombolStatusAplikasi(); });
    Wire(*ui.terima, orders, "Kiv_OrderManager.TerimaOrderan", [](Kiv_OrderManager& o) {
        // The buttons of the first stage give way to the cancel button before the order is
        // accepted. TerimaOrderan runs last, so any change it makes to them stands.
        o.terimaButton->SetActive(false);
        o.tolakButton->SetActive(false);
        o.batalkanButton->SetActive(true);
        o.TerimaOrderan();
    });
    Wire(*ui.tolak, orders, "Kiv_OrderManager.TolakOrderan", [](Kiv_OrderManager& o) { o.TolakOrderan(); });
    // This press just opens the question. The order is cancelled from the panel's yes button, and
    // the no button hides the panel again.
    Wire(*ui.batalkan, orders, "Kiv_OrderManager.panelBatalkan",
         [](Kiv_OrderManager& o) { o.panelBatalkan->SetActive(true); });
    Wire(*ui.batalTidak, orders, "Kiv_OrderManager.panelBatalkan",
         [](Kiv_OrderManager& o) { o.panelBatalkan->SetActive(false); });
    Wire(*ui.batalYa, orders, "Kiv_OrderManager.BatalkanOrderan",
         [](Kiv_OrderManager& o) { o.BatalkanOrderan(); });
    Wire(*ui.selesaikan, orders, "Kiv_OrderManager.SelesaikanOrderan", [](Kiv_OrderManager& o) {
        o.SelesaikanOrderan();
        o.ShowHistoryCustomer(false);
    });
    (void)app;
}

}  // namespace

PhoneUi BuildPhoneUi(Engine& engine, const PhoneUiRefs& refs) {
    PhoneUi ui;
    Builder b{engine};
    // Both managers may already exist, in which case the fields set at the end are written on the
    // existing ones.
    ui.gameManager = &EnsureGameManager(engine);
    ui.canvasManager = &EnsureCanvasManager(engine);

    // World side: the order loop below the motorcycle, the phone and the route on the rider.
    GameObject& orderObject = engine.CreateObject("OrderManager", refs.orderManagerParent);
    // Must be made before BuildApp, which hands this pointer to the status label on the profile
    // page.
    ui.orders = &orderObject.AddComponent<Kiv_OrderManager>();
    GameObject& hp = engine.CreateObject("HP", refs.player);
    ui.phone = &hp.AddComponent<AnimasiHP>();
    GameObject& gpsObject = engine.CreateObject("GPS", refs.player);
    // The route and the fare share one object and refer to each other; the pointers both ways are
    // set further down.
    ui.gps = &gpsObject.AddComponent<PathGPS>();
    ui.fare = &gpsObject.AddComponent<DistanceToPrice>();
    GameObject& line = engine.CreateObject("GarisRute");
    line.layer = layers::kMiniMap;  // drawn for the map camera, high above the roofs
    ui.routeLine = &line.AddComponent<LineRenderer>();
    ui.routeLine->startWidth = ui.routeLine->endWidth = 7.f;
    ui.routeLine->startColor = ui.routeLine->endColor = kRoute;

    // Screen side.
    ui.canvas = &Canvas::Create(engine, "KanvasHP");
    ui.canvas->sortingOrder = 20;
    RectTransform& root = *ui.canvas->GetComponent<RectTransform>();
    ui.hudRoot = &root;
    // The clock sits on the canvas root and not on the phone, so moving the phone aside or closing
    // the app does not touch it. Its two texts are filled in by the builders of the body and the
    // status bar.
    auto& clock = root.gameObject().AddComponent<PhoneClock>();
    BuildHud(b, root, ui);
    PhoneParts body = BuildPhoneBody(b, root, ui, clock);
    AppParts app = BuildApp(b, *body.screen, ui);
    BuildStatusBar(b, *body.screen, clock);
    RectTransform* popUp = nullptr;
    BuildNotification(b, root, ui, popUp);

    // AnimasiHP gets the rectangles it moves, scales or switches, which is why the builders
    // returned them separately from the buttons.
    AnimasiHP& phone = *ui.phone;
    phone.hpOutline = body.outline;
    phone.iconOjol = body.icon;
    phone.popUpOrderan = popUp;
    phone.ojolApp = app.window;
    phone.bgProfile = app.profile;
    phone.bgOrderan = app.order;
    phone.bgHistory = app.history;
    phone.buttonBawah = app.tabs;

    // A scene may have no customer; then this part is skipped and the phone is built all the same.
    // Components already on the customer are kept and just the missing ones are added.
    if (refs.customer) {
        ui.randomNPC = refs.customer->GetComponent<RandomizeNPCChar>();
        if (!ui.randomNPC) ui.randomNPC = &refs.customer->AddComponent<RandomizeNPCChar>();
        ui.seat = refs.customer->GetComponent<NPCNaikMotor>();
        if (!ui.seat) ui.seat = &refs.customer->AddComponent<NPCNaikMotor>();
        // A customer that comes with its own characters keeps them; the roster fills in only for
        // an empty list.
        if (ui.randomNPC->customer.empty()) ui.randomNPC->customer = RosterCharacters();
        ui.randomNPC->namaPenumpang = ui.namaPenumpang;
        ui.seat->orderManager = ui.orders;
        ui.seat->randomNPC = ui.randomNPC;
    }

    Kiv_OrderManager& o = *ui.orders;
    o.playerHp = ui.phone;
    o.distanceToPrice = ui.fare;
    o.gps = ui.gps;
    o.randomNPC = ui.randomNPC;
    o.orderanButton = ui.tabOrderan;
    o.statusAplikasiImage = ui.statusImage;
    o.panelStatusAplikasi = app.statusPopUp;
    o.statusAplikasiText = ui.statusText;
    o.customer = refs.customer;
    o.tujuanCustomer = refs.tujuanCustomer;
    o.panelBatalkan = app.cancelPanel;
    // The manager gets the objects that carry the buttons, not the Button components, because it
    // shows and hides them as a whole.
    o.batalkanButton = &ui.batalkan->gameObject();
    o.terimaButton = &ui.terima->gameObject();
    o.tolakButton = &ui.tolak->gameObject();
    o.selesaiButton = &ui.selesaikan->gameObject();
    o.dariText = ui.dari;
    o.tujuanText = ui.tujuan;
    o.totalOrderText = ui.totalOrder;
    o.orderSelesaiText = ui.orderSelesai;
    o.orderBatalText = ui.orderBatal;
    o.saldoText = ui.saldoProfile;
    o.kontenHistory = ui.historyContent;
    // The template stays with the engine, so a later build finds it there and does not register it
    // twice. The manager refers to it by name.
    if (!engine.HasTemplate(kHistoryLineTemplate)) RegisterHistoryLineTemplate(engine);
    o.historyPrefabs = kHistoryLineTemplate;
    // The texts are copied into the manager, and only when it has none of its own.
    if (o.reviewCustomer.empty()) {
        const auto reviews = scenes::ReviewTexts();
        o.reviewCustomer.assign(reviews.begin(), reviews.end());
    }
    o.starFilling = app.stars;
    o.textDurasiDapatOrderan = ui.countdown;
    // The status button's caption follows the manager made above.
    if (auto* label = ui.statusButton->GetComponent<StatusAplikasiLabel>()) label->orderManager = ui.orders;

    // Completes the pair: the fare reads from the route component, which in turn gets the fare
    // component below.
    ui.fare->gps = ui.gps;
    ui.fare->jarakText = ui.jarak;
    ui.fare->hargaText = ui.harga;

    PathGPS& gps = *ui.gps;
    gps.orderManager = ui.orders;
    gps.distanceToPrice = ui.fare;
    // The route component works with both views, so it needs the map camera as well as the main
    // one, next to the player it tracks.
    gps.minimapCam = refs.miniMapCamera;
    gps.mainCam = refs.mainCamera;
    gps.player = refs.player;
    gps.lineRenderer = ui.routeLine;
    gps.uiPlayerPos = ui.progressMarker;
    gps.uiBgProgressJarak = ui.progressBar;
    gps.jarakLeftText = ui.jarakLeft;

    // The balance is shown in three places. The phone's home screen and the HUD belong to the
    // canvas manager, while the profile page's text went to the order manager above.
    ui.canvasManager->textSaldoHP = ui.saldoHp;
    ui.canvasManager->allTextSaldo.push_back(ui.hudSaldo);

    // Comes last, when the buttons exist and the order manager holds the objects that the
    // listeners switch on and off.
    WireButtons(ui, app);
    return ui;
}

}  // namespace narik
