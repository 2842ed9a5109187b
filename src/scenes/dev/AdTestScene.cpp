/*
 * Puts up a bare screen for trying out adverts by hand. The advert objects are created first, then
 * a canvas with two buttons. Each click looks the manager up anew, asks for one kind of advert and
 * logs the answer when the callback runs. The two buttons differ in whether that callback also
 * closes the background panel.
 */
#include "scenes/dev/AdTestScene.h"

#include <string>

#include "ads/AdBackgroundPanel.h"
#include "ads/AdInterstitial.h"
#include "ads/AdManager.h"
#include "ads/AdRewarded.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ads/AdObjects.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

namespace {

void LogAnswer(const char* kind, bool shown) {
    Log::Info(std::string("IklanTest: ") + kind + (shown ? " shown and closed" : " not shown"));
}

void BuildAdTest(Engine& engine) {
    CreateAdObjects(engine);
    Canvas& canvas = Canvas::Create(engine, "IklanTestCanvas");
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    Fill(Stretch(engine, "Latar", root), kScreenBg);
    Button& interstitial = MakeButton(engine, root, "TombolInterstitial", {0.5f, 0.5f}, {0, 90}, {620, 120},
                                      "Iklan Interstitial", kApp);
    interstitial.onClick.AddListener([] {
        // Without a manager or this kind of advert the click does nothing and logs nothing.
        if (!AdManager::Instance || !AdManager::Instance->interstitial) return;
        AdManager::Instance->interstitial->ShowInterstitial([](bool shown) {
            LogAnswer("interstitial", shown);
            // Runs for both answers, so the panel is also closed when no advert was shown.
            if (AdBackgroundPanel::instance) AdBackgroundPanel::instance->ClosePanel();
        });
    });
    Button& rewarded = MakeButton(engine, root, "TombolRewarded", {0.5f, 0.5f}, {0, -90}, {620, 120},
                                  "Iklan Berhadiah", kWarm);
    rewarded.onClick.AddListener([] {
        if (!AdManager::Instance || !AdManager::Instance->rewarded) return;
        // As the bank and the rent will: the overlay is left to its forced close.
        AdManager::Instance->rewarded->ShowRewarded([](bool shown) { LogAnswer("rewarded", shown); });
    });
}

}  // namespace

void RegisterAdTestScene(Engine& engine) { engine.RegisterScene("IklanTest", BuildAdTest); }

}  // namespace narik
