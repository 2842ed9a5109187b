/*
 * Builds the loading screen once and hands its moving parts to the scene loader. CreateSceneLoader
 * makes the loader's object first, then a canvas beneath it with a skyline, title, spinner,
 * progress bar, percentage and tip, and finally stores the canvas, slider and spinner in the
 * loader. From then on the slider's value drives the percentage label through a listener. The
 * canvas is left inactive, so nothing shows until something activates it.
 */
#include "scenes/menu/LoadingScreen.h"

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/RandomTip.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

namespace {

constexpr int kLoadingScreenOrder = 900;  // over every screen of the scenes, under the adverts

// Built on the first call and shared afterwards, so the returned reference stays valid for the
// whole run.
const std::vector<std::string>& LoadingTips() {
    static const std::vector<std::string> tips = {
        "Tips: tahan Spasi untuk mempercepat waktu.",
        "Tips: isi bensin di SPBU sebelum tangki kosong.",
        "Tips: antar penumpang tanpa tabrakan untuk bintang lima.",
        "Tips: tidur di kamar kos memulihkan stamina.",
        "Tips: bayar sewa kos tepat waktu agar Ibu Kos tetap ramah.",
    };
    return tips;
}

// A row of buildings along the bottom of the screen, as the city looks at dusk.
void Skyline(Engine& e, RectTransform& root) {
    const float heights[] = {160, 230, 130, 300, 190, 260, 150, 220, 330, 170, 240, 140, 200, 280, 170, 220};
    const Color shades[] = {Color::Hex(0x1A4540), Color::Hex(0x18403B), Color::Hex(0x1D4A44)};
    float x = 0;
    int i = 0;
    for (float h : heights) {
        // Widths vary between 100 and 159 without a random source, so the skyline is the same each
        // time: i = 1 gives 137, i = 2 gives 74 % 60 = 14, so 114.
        float w = 100.f + static_cast<float>((i * 37) % 60);
        RectTransform& b = Place(e, "Gedung", root, {0, 0}, {x, 0}, {w, h});
        Fill(b, shades[i % 3], 6).raycastTarget = false;
        // Rows go down from 50 below the roof and stop above 40; columns stop where a window would
        // come within 2 of the right edge. The first building, 160 high and 100 wide, gets rows at
        // 110 and 50 and columns at 18 and 58.
        for (float wy = h - 50; wy > 40; wy -= 60)
            for (float wx = 18; wx + 22 < w; wx += 40) {
                RectTransform& win = Place(e, "Jendela", b, {0, 0}, {wx, wy}, {20, 26});
                // One row down changes the quotient by exactly 3, so a column is lit or dark over
                // its full height. In building 0, wx 18 gives 128 / 20 = 6, lit; wx 58 gives 168 /
                // 20 = 8, dark.
                bool lit = (static_cast<int>(wx + wy) / 20 + i) % 3 == 0;
                Fill(win, lit ? Color::Hex(0xF6C667) : Color::Hex(0x24574F), 3).raycastTarget = false;
            }
        x += w + 12;
        ++i;
    }
}

}  // namespace

ASyncSceneLoader& CreateSceneLoader(Engine& engine) {
    GameObject& object = engine.CreateObject("ASyncSceneLoader");
    auto& loader = object.AddComponent<ASyncSceneLoader>();
    // Leaving before the canvas is made keeps a copy from building a second loading screen; the
    // loader returned here has had none of its fields set.
    if (object.destroyPending()) return loader;  // a copy in a later scene: it goes away

    Canvas& canvas = Canvas::Create(engine, "LoadingScreenCanvas");
    canvas.sortingOrder = kLoadingScreenOrder;
    // As a child of the loader's object, the canvas lives and goes with it.
    canvas.transform().SetParent(&object.transform(), false);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& backdrop = Stretch(engine, "Latar", root);
    Fill(backdrop, kNight);  // takes every touch while loading
    Skyline(engine, backdrop);

    RectTransform& title = Place(engine, "Judul", root, {0.5f, 0.5f}, {0, 250}, {1200, 150});
    Label(engine, title, std::string(kIconMotorcycle) + "  NARIK", 120, Color::White(),
          TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform& caption = Place(engine, "Memuat", root, {0.5f, 0.5f}, {-40, 90}, {800, 60});
    Label(engine, caption, "Memuat kota…", 40, kAppSoft, TextAnchor::MiddleCenter);

    RectTransform& spinner = Place(engine, "Spinner", root, {0.5f, 0.5f}, {240, 90}, {72, 72});
    Text& spinIcon = Label(engine, spinner, kIconSpinner, 64, kWarm, TextAnchor::MiddleCenter);
    spinIcon.rectTransform()->pivot = {0.5f, 0.5f};

    Slider& slider = MakeSlider(engine, root, "LoadingSlider", {0, -560}, 1000, false);
    // Moves the bar to the middle of the screen, replacing the anchors and position MakeSlider was
    // given.
    slider.GetComponent<RectTransform>()->anchorMin = {0.5f, 0.5f};
    slider.GetComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
    slider.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    RectTransform& percentRt = Place(engine, "Persen", root, {0.5f, 0.5f}, {0, -70}, {400, 50});
    Text& percent =
        Label(engine, percentRt, "0%", 34, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
    // Adding 0.5 before the cast rounds to the nearest whole number: 0.456 becomes 46.1, shown as
    // 46%. The label is captured by reference, so it must live as long as the slider; both sit
    // under this canvas.
    slider.onValueChanged.AddListener(
        [&percent](float v) { percent.text = std::to_string(static_cast<int>(v * 100.f + 0.5f)) + "%"; });

    RectTransform& tipRt = Place(engine, "Tips", root, {0.5f, 0.5f}, {0, -150}, {1400, 50});
    Text& tip = Label(engine, tipRt, LoadingTips()[0], 32, kAppSoft, TextAnchor::MiddleCenter);
    RandomTip& tips = root.gameObject().AddComponent<RandomTip>();
    tips.text = &tip;
    tips.tips = LoadingTips();

    loader.loadingScreenCanvas = &canvas.gameObject();
    loader.loadingSlider = &slider;
    loader.spinnerLoadingScreen = &spinner.transform();
    loader.rotateSpeed = -360.f;  // clockwise on the screen, as spinners turn
    canvas.gameObject().SetActive(false);
    return loader;
}

}  // namespace narik
