/*
 * Builds the intro cutscene from UI boxes, icons and labels instead of a video.
 * CreateIntroCutscene makes a canvas with one full-size screen; each shot function draws its
 * picture as a child of that screen and returns the shot's object, its length in seconds and a
 * callback that sets the opening pose and starts the tweens. The player gets these shots in story
 * order, and CutsceneFinished gets the player and the backing image. All callbacks hold the engine
 * by reference and scene objects by pointer, so these must outlive the cutscene.
 */
#include "scenes/menu/IntroCutscene.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/CutsceneFinished.h"
#include "shell/CutscenePlayer.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

namespace {

constexpr int kCutsceneOrder = 800;  // over the menu, under the loading screen
constexpr int kIntroNumber = 1;
constexpr float kShotSeconds = 4.f;
constexpr float kTitleSeconds = 3.f;
using namespace icons;

const Color kSkyTop = Color::Hex(0x7EC8E3);
const Color kSkyLow = Color::Hex(0xFBD38D);
const Color kRoof = Color::Hex(0xC8553D);
const Color kWallCream = Color::Hex(0xF3E9D2);
const Color kWallMint = Color::Hex(0xA8DCC6);
const Color kWallSalmon = Color::Hex(0xF4A988);
const Color kAsphalt = Color::Hex(0x3A3F44);
const Color kLeaf = Color::Hex(0x4C9A5B);

// A plain box of colour inside a shot; illustrations are made of these.
RectTransform& Box(Engine& e, RectTransform& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                   Color color, float radius = 0.f) {
    RectTransform& rt = Place(e, name, parent, anchor, pos, size);
    // Pictures take no touches, so they cannot get in the way of the screen's own image or the
    // skip button.
    Fill(rt, color, radius).raycastTarget = false;
    return rt;
}

RectTransform& Icon(Engine& e, RectTransform& parent, const char* name, Vec2 anchor, Vec2 pos, float size,
                    const char* glyph, Color color) {
    // The cell is 1.3 times the glyph size to leave room around it: a size of 260 gets a 338
    // square.
    RectTransform& rt = Place(e, name, parent, anchor, pos, {size * 1.3f, size * 1.3f});
    Label(e, rt, glyph, size, color, TextAnchor::MiddleCenter);
    return rt;
}

// The lower colour fills the whole shot and a second box covers it from 45% of the height upwards.
// Later children draw over both, so the order of calls in each shot function is also its depth
// order.
RectTransform& Shot(Engine& e, RectTransform& screen, const char* name, Color top, Color low) {
    RectTransform& shot = Stretch(e, name, screen);
    Fill(shot, low).raycastTarget = false;
    RectTransform& upper = RectTransform::Create(e, "Langit", &shot);
    upper.anchorMin = {0, 0.45f};
    upper.anchorMax = {1, 1};
    // With a zero sizeDelta the box is exactly the area between its anchors, at any screen size.
    upper.sizeDelta = {0, 0};
    Fill(upper, top).raycastTarget = false;
    return shot;
}

// Lays a dark band 190 high across the bottom. The shots call this after their pictures so that it
// covers whatever reaches down there; scenery that must stay visible starts at 190 or higher.
void Caption(Engine& e, RectTransform& shot, const std::string& text) {
    RectTransform& band = RectTransform::Create(e, "Keterangan", &shot);
    band.anchorMin = {0, 0};
    band.anchorMax = {1, 0};
    band.pivot = {0.5f, 0};
    band.sizeDelta = {0, 190};
    Fill(band, Color{0.05f, 0.1f, 0.1f, 0.72f}).raycastTarget = false;
    RectTransform& inner = Stretch(e, "Isi", band, 40);
    Label(e, inner, text, 40, Color::White(), TextAnchor::MiddleCenter);
}

void Rowhouses(Engine& e, RectTransform& shot, float baseY) {
    const Color walls[] = {kWallCream, kWallMint, kWallSalmon};
    for (int i = 0; i < 9; ++i) {
        // Varies the heights without randomness, so the skyline is the same on each run: the first
        // four houses are 220, 273, 326 and 239 high.
        float h = 220.f + static_cast<float>((i * 53) % 140);
        // Houses 210 wide stand 220 apart, starting at -20; the ninth runs from 1740 to 1950 and
        // so covers the right edge of a 1920 wide screen.
        RectTransform& b = Box(e, shot, "Ruko", {0, 0}, {static_cast<float>(i) * 220.f - 20.f, baseY},
                               {210, h}, walls[i % 3], 4);
        // Moving the pivot to the bottom makes the roof sit on top of the wall instead of hanging
        // down from its top edge. It sticks out 6 units at each side: 222 = 210 + 2 * 6.
        Box(e, b, "Atap", {0, 1}, {-6, 0}, {222, 26}, kRoof, 4).pivot = {0, 0};
        for (int w = 0; w < 3; ++w)
            Box(e, b, "Jendela", {0, 1}, {20.f + static_cast<float>(w) * 64.f, -50}, {44, 56},
                Color::Hex(0x5B7B8A), 4);
        Box(e, b, "Rolling", {0.5f, 0}, {0, 0}, {150, 90}, Color::Hex(0xB8BEC2), 2);
    }
}

// The result may be null, so each callback checks it and otherwise leaves the shot in a pose that
// still reads as a finished picture.
TweenSystem* Tweens(Engine& e) { return e.service<TweenSystem>(); }

CutsceneShot Morning(Engine& e, RectTransform& screen) {
    RectTransform& shot = Shot(e, screen, "Pagi", kSkyTop, kSkyLow);
    // Made before the houses so that it rises from behind them.
    RectTransform& sun =
        Box(e, shot, "Matahari", {0.5f, 0}, {-420, 300}, {220, 220}, Color::Hex(0xFFD45C), 110);
    Rowhouses(e, shot, 190);
    // Anchoring the right side to the parent's right edge makes the road reach it on screens wider
    // than 1920 too.
    Box(e, shot, "Jalan", {0, 0}, {0, 0}, {1920, 200}, kAsphalt).anchorMax = {1, 0};
    Caption(e, shot, "Pagi pertama di kota baru. Kamu datang merantau dengan satu tas dan satu mimpi.");
    GameObject* sunObject = &sun.gameObject();
    return {&shot.gameObject(), kShotSeconds, [&e, sunObject] {
                // The start position is set again here, not only when built, so a second run does
                // not begin with the sun already up.
                sunObject->GetComponent<RectTransform>()->SetAnchoredPosition({-420, 300});
                if (TweenSystem* t = Tweens(e))
                    t->MoveLocalY(*sunObject, 720.f, kShotSeconds).SetEase(Ease::OutSine);
            }};
}

CutsceneShot Room(Engine& e, RectTransform& screen) {
    RectTransform& shot = Shot(e, screen, "Kamar", Color::Hex(0xE8D9C0), Color::Hex(0xB98B5E));
    Box(e, shot, "Jendela", {0.5f, 0.5f}, {-430, 180}, {380, 300}, kSkyTop, 10);
    Box(e, shot, "Kasur", {0.5f, 0}, {-380, 200}, {620, 150}, Color::Hex(0x6C8EBF), 20);
    Box(e, shot, "Bantal", {0.5f, 0}, {-600, 330}, {160, 60}, Color::Hex(0xF7F3EA), 24);
    RectTransform& note = Box(e, shot, "Kalender", {0.5f, 0.5f}, {380, 200}, {360, 260}, Color::White(), 12);
    Label(e, note, "SEWA KOS\nakhir bulan", 40, kDanger, TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform& wallet = Box(e, shot, "Dompet", {0.5f, 0.5f}, {380, -120}, {420, 130}, kCard, 28);
    Label(e, wallet, "Rp.50.000", 56, kApp, TextAnchor::MiddleCenter, FontStyle::Bold);
    Caption(
        e, shot,
        "Kamar kos kecil sudah kamu sewa. Uang di dompet tinggal Rp.50.000, sewa menunggu di akhir bulan.");
    GameObject* walletObject = &wallet.gameObject();
    return {&shot.gameObject(), kShotSeconds, [&e, walletObject] {
                // Only x and y go to zero; z stays at 1, as the picture is flat.
                walletObject->transform().SetLocalScale({0.f, 0.f, 1.f});
                if (TweenSystem* t = Tweens(e))
                    t->Scale(*walletObject, {1, 1, 1}, 0.6f).SetEase(Ease::OutBack).SetDelay(1.f);
                else
                    walletObject->transform().SetLocalScale({1, 1, 1});
            }};
}

CutsceneShot App(Engine& e, RectTransform& screen) {
    RectTransform& shot = Shot(e, screen, "Aplikasi", Color::Hex(0xCFEDE7), Color::Hex(0xA5D6CC));
    RectTransform& phone = Box(e, shot, "HP", {0.5f, 0.5f}, {0, 60}, {400, 720}, Color::Hex(0x22282C), 48);
    RectTransform& display =
        Box(e, phone, "Layar", {0.5f, 0.5f}, {0, 0}, {360, 660}, Color::Hex(0xF4F8F7), 32);
    RectTransform& header = Box(e, display, "Kepala", {0.5f, 1}, {0, 0}, {360, 120}, kApp, 32);
    Label(e, header, std::string(kIconMotorcycle) + " Narik Driver", 34, Color::White(),
          TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform& online = Box(e, display, "Online", {0.5f, 1}, {0, -150}, {300, 80}, kAppSoft, 40);
    Label(e, online, "ONLINE", 34, kApp, TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform& order = Box(e, display, "Orderan", {0.5f, 0.5f}, {0, -80}, {320, 220}, kCard, 24);
    // The Image is certain to be there because Box has just filled this object.
    order.gameObject().GetComponent<Image>()->shadow.enabled = true;
    Label(e, order, "Orderan baru!\nRp.15.000 · 2,4 km", 32, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    Caption(e, shot,
            "Untung ada aplikasi ojek daring. Nyalakan aplikasinya, lalu terima orderan yang masuk.");
    GameObject* phoneObject = &phone.gameObject();
    GameObject* orderObject = &order.gameObject();
    return {&shot.gameObject(), kShotSeconds, [&e, phoneObject, orderObject] {
                // Starts the phone off screen: centred at 1300 and 400 wide, its left edge is at
                // 1100, beyond the 960 that is half of a 1920 wide screen.
                phoneObject->GetComponent<RectTransform>()->SetAnchoredPosition({1300, 60});
                orderObject->transform().SetLocalScale({0.f, 0.f, 1.f});
                TweenSystem* t = Tweens(e);
                // Without tweens the phone and the order must be put in their final places at
                // once, or the shot would stay without its subject.
                if (!t) {
                    phoneObject->GetComponent<RectTransform>()->SetAnchoredPosition({0, 60});
                    orderObject->transform().SetLocalScale({1, 1, 1});
                    return;
                }
                t->MoveLocalX(*phoneObject, 0.f, 0.8f).SetEase(Ease::OutCubic);
                // The order waits until 1.4 s, well after the phone has arrived at 0.8 s, so the
                // eye meets the phone first.
                t->Scale(*orderObject, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack).SetDelay(1.4f);
            }};
}

CutsceneShot Ride(Engine& e, RectTransform& screen) {
    RectTransform& shot = Shot(e, screen, "Motor", kSkyTop, Color::Hex(0x8CC084));
    // The strip is 3840 wide, twice a 1920 screen, so it can slide left without showing its end.
    // Twelve trees at 320 apart fill it exactly.
    RectTransform& trees = Place(e, "Pohon", shot, {0, 0}, {0, 410}, {3840, 260});
    for (int i = 0; i < 12; ++i) {
        float x = static_cast<float>(i) * 320.f;
        // The trunk is centred under the crown: 60 + 30 / 2 = 75, half the crown's 150. The crown
        // comes second and covers the trunk's top 30 units.
        Box(e, trees, "Batang", {0, 0}, {x + 60, 0}, {30, 120}, Color::Hex(0x7A5230));
        Box(e, trees, "Daun", {0, 0}, {x, 90}, {150, 150}, kLeaf, 75);
    }
    // The road's top is at 190 + 230 = 420, and it is drawn over the trees, which start at 410, so
    // their feet are hidden behind its edge.
    RectTransform& road = Box(e, shot, "Jalan", {0, 0}, {0, 190}, {1920, 230}, kAsphalt);
    road.anchorMax = {1, 0};
    // Same width as the trees: 24 dashes at 160 apart make 3840. As a child of the road the strip
    // stays on its middle line.
    RectTransform& dashes = Place(e, "Marka", road, {0, 0.5f}, {0, 0}, {3840, 16});
    for (int i = 0; i < 24; ++i)
        Box(e, dashes, "Garis", {0, 0.5f}, {static_cast<float>(i) * 160.f, 0}, {90, 14}, Color::White());
    RectTransform& bike = Icon(e, shot, "Skuter", {0.5f, 0}, {-80, 250}, 260, kIconMotorcycle, kDanger);
    Caption(e, shot, "Motor bebek tua ini temanmu. Jaga bensinnya dan rawat mesinnya di bengkel.");
    GameObject* treesObject = &trees.gameObject();
    GameObject* dashesObject = &dashes.gameObject();
    GameObject* bikeObject = &bike.gameObject();
    return {&shot.gameObject(), kShotSeconds, [&e, treesObject, dashesObject, bikeObject] {
                // Puts the strips and the scooter back first, since an earlier run leaves them
                // shifted.
                treesObject->GetComponent<RectTransform>()->SetAnchoredPosition({0, 410});
                dashesObject->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
                bikeObject->GetComponent<RectTransform>()->SetAnchoredPosition({-80, 250});
                TweenSystem* t = Tweens(e);
                if (!t) return;
                // The world slides past the scooter, which bobs on the bumps.
                t->MoveLocalX(*treesObject, -1280.f, kShotSeconds);
                // The markings travel 1920 in the time the trees travel 1280, and this faster pass
                // makes them look nearer.
                t->MoveLocalX(*dashesObject, -1920.f, kShotSeconds);
                // Swings between 250 and 262, a quarter of a second each way.
                t->MoveLocalY(*bikeObject, 262.f, 0.25f).SetEase(Ease::InOutSine).SetPingPong();
            }};
}

CutsceneShot Passenger(Engine& e, RectTransform& screen) {
    RectTransform& shot = Shot(e, screen, "Penumpang", Color::Hex(0xFFE8C2), Color::Hex(0xF2C48D));
    Icon(e, shot, "Penumpang", {0.5f, 0.5f}, {-380, 120}, 300, kIconUser, Color::Hex(0x5B4A8A));
    RectTransform& wave = Icon(e, shot, "Lambaian", {0.5f, 0.5f}, {-170, 280}, 120, kIconWave, kWarm);
    RectTransform& stars = Place(e, "Bintang", shot, {0.5f, 0.5f}, {300, 200}, {700, 140});
    // Collected in order from left to right, because the callback uses the index for the delay.
    // The callback keeps its own copy, as this vector ends with the function.
    std::vector<GameObject*> starObjects;
    for (int i = 0; i < 5; ++i)
        starObjects.push_back(&Icon(e, stars, "Bintang", {0, 0.5f}, {static_cast<float>(i) * 140.f, 0}, 100,
                                    "\uf005", Color::Hex(0xF5B82E))
                                   .gameObject());
    RectTransform& fare = Box(e, shot, "Tarif", {0.5f, 0.5f}, {300, 10}, {460, 120}, kCard, 28);
    Label(e, fare, "+ Rp.15.000", 54, kApp, TextAnchor::MiddleCenter, FontStyle::Bold);
    Caption(e, shot, "Jemput penumpang, antar sampai tujuan dengan selamat, dan kumpulkan bintang lima.");
    GameObject* waveObject = &wave.gameObject();
    return {&shot.gameObject(), kShotSeconds, [&e, waveObject, starObjects] {
                TweenSystem* t = Tweens(e);
                for (std::size_t i = 0; i < starObjects.size(); ++i) {
                    // Stars start at zero size only if a tween will grow them; otherwise they are
                    // shown at full size straight away.
                    starObjects[i]->transform().SetLocalScale({t ? 0.f : 1.f, t ? 0.f : 1.f, 1.f});
                    // The stars pop up one after another: the first at 0.6 s, the fifth at 0.6 + 4
                    // * 0.3 = 1.8 s, done by 2.15 s of the shot's 4 s.
                    if (t)
                        t->Scale(*starObjects[i], {1, 1, 1}, 0.35f)
                            .SetEase(Ease::OutBack)
                            .SetDelay(0.6f + 0.3f * static_cast<float>(i));
                }
                // The swing runs from -12 to 12 degrees, so the hand has to start at one end of
                // it.
                waveObject->transform().SetLocalRotation(Quat::Euler({0, 0, -12}));
                if (t) t->RotateLocal(*waveObject, {0, 0, 12}, 0.4f).SetEase(Ease::InOutSine).SetPingPong();
            }};
}

CutsceneShot Title(Engine& e, RectTransform& screen) {
    // The same colour above and below gives a plain background without a horizon.
    RectTransform& shot = Shot(e, screen, "Judul", kApp, kApp);
    RectTransform& title = Place(e, "Nama", shot, {0.5f, 0.5f}, {0, 90}, {1400, 200});
    Label(e, title, std::string(kIconMotorcycle) + "  NARIK", 150, Color::White(), TextAnchor::MiddleCenter,
          FontStyle::Bold);
    RectTransform& line = Place(e, "Salam", shot, {0.5f, 0.5f}, {0, -70}, {1400, 80});
    Label(e, line, "Selamat narik! Hati-hati di jalan.", 50, kAppSoft, TextAnchor::MiddleCenter);
    GameObject* titleObject = &title.gameObject();
    return {&shot.gameObject(), kTitleSeconds, [&e, titleObject] {
                // Starts at 0.6 rather than zero, so the title is readable from the first frame
                // and only swells into place.
                titleObject->transform().SetLocalScale({0.6f, 0.6f, 1.f});
                if (TweenSystem* t = Tweens(e))
                    t->Scale(*titleObject, {1, 1, 1}, 0.8f).SetEase(Ease::OutBack);
                else
                    titleObject->transform().SetLocalScale({1, 1, 1});
            }};
}

}  // namespace

CutsceneFinished& CreateIntroCutscene(Engine& engine) {
    Canvas& canvas = Canvas::Create(engine, "CutsceneCanvas");
    canvas.sortingOrder = kCutsceneOrder;
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& screen = Stretch(engine, "LayarCutscene", root);
    RawImage& image = screen.gameObject().AddComponent<RawImage>();
    image.color = Color::Hex(0x0B1413);  // takes every touch while it plays

    // The player sits on the canvas object, not on the screen, so switching the screen off does
    // not switch the player off with it.
    auto& player = canvas.gameObject().AddComponent<CutscenePlayer>();
    player.targetImage = &image;
    // The order here is the playing order. The elements of a braced list are also built from left
    // to right, so the shots become children of the screen in that same order.
    player.shots = {Morning(engine, screen), Room(engine, screen),      App(engine, screen),
                    Ride(engine, screen),    Passenger(engine, screen), Title(engine, screen)};
    // Created after the shots so that it lies over them, and as a child of the screen so that it
    // shows and hides together with it.
    Button& skip = MakeButton(engine, screen, "Lewati", {1, 1}, {-40, -40}, {260, 96},
                              std::string("Lewati  ") + kIconForward, Color{0.f, 0.f, 0.f, 0.45f});
    // The click refers to the component itself, not to a local copy; it has to exist for as long
    // as the button does.
    skip.onClick.AddListener([&player] { player.Skip(); });

    // Kept off the image's object: hiding the image must not stop the fade's own routine.
    auto& finished = canvas.gameObject().AddComponent<CutsceneFinished>();
    finished.cutsceneKe = kIntroNumber;
    finished.rawImage = &image;
    finished.videoPlayer = &player;
    // Only the screen is hidden; the canvas object with the player and the finishing component
    // stays active.
    screen.gameObject().SetActive(false);
    return finished;
}

}  // namespace narik
