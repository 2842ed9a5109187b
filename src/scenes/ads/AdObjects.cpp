/*
 * Builds the objects the advert code works with and hands the manager and the panel pointers to
 * their parts. CreateAdObjects runs the builders in turn, and each of the first two checks whether
 * its new object is already marked for destruction before adding anything more to it. Parts that
 * show only at times are created inactive.
 */
#include "scenes/ads/AdObjects.h"

#include "ads/AdBackgroundPanel.h"
#include "ads/AdInterstitial.h"
#include "ads/AdManager.h"
#include "ads/AdRewarded.h"
#include "ads/IklanManager.h"
#include "platform/ads/AdBuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

namespace {

// Over the game's screens and pop-ups, under the advert cards themselves.
constexpr int kAdOverlayOrder = 1500;

void CreateBootstrap(Engine& engine) {
    GameObject& object = engine.CreateObject("AdManager");
    auto& manager = object.AddComponent<AdManager>();
    // Adding the component can leave the object marked for destruction, as with a later scene's
    // copy. Stopping here avoids building and wiring children for an object about to go.
    if (object.destroyPending()) return;
    auto& interstitial =
        engine.CreateObject("AdInterstitial", &object.transform()).AddComponent<AdInterstitial>();
    interstitial.interstitialAd = ad_build::InterstitialAdUnit();
    auto& rewarded = engine.CreateObject("AdRewarded", &object.transform()).AddComponent<AdRewarded>();
    rewarded.rewardedId = ad_build::RewardedAdUnit();
    manager.interstitial = &interstitial;
    manager.rewarded = &rewarded;
}

void CreateOverlay(Engine& engine) {
    Canvas& canvas = Canvas::Create(engine, "AdBackgroundPanel");
    canvas.sortingOrder = kAdOverlayOrder;
    auto& panel = canvas.gameObject().AddComponent<AdBackgroundPanel>();
    // Same early exit as in CreateBootstrap: a duplicate canvas gets no children, and its panel's
    // pointers stay unset.
    if (canvas.gameObject().destroyPending()) return;
    RectTransform& root = *canvas.GetComponent<RectTransform>();

    RectTransform& blocker = Stretch(engine, "AdInputBlocker", root);
    panel.adInputBlockerPanel = &Fill(blocker, Color{0.f, 0.f, 0.f, 0.6f});
    // Hidden only after its image has been built and stored, so the panel holds a pointer to a
    // part that is ready to be switched on.
    blocker.gameObject().SetActive(false);

    RectTransform& loading = Place(engine, "Memuat", root, {0.5f, 0.5f}, {0, 0}, {420, 260});
    loading.pivot = {0.5f, 0.5f};
    RectTransform& spinner = Place(engine, "Spinner", loading, {0.5f, 0.5f}, {0, 30}, {120, 120});
    spinner.pivot = {0.5f, 0.5f};
    Label(engine, spinner, kIconSpinner, 110, kWarm, TextAnchor::MiddleCenter);
    RectTransform& caption = Place(engine, "Teks", loading, {0.5f, 0}, {0, 10}, {420, 60});
    Label(engine, caption, "Memuat iklan…", 36, Color::White(), TextAnchor::MiddleCenter);
    // The panel gets the spinner's transform, not that of the surrounding sign, so the caption
    // beside it is not part of what it holds.
    panel.spinnerLoadingScreen = &spinner.transform();
    loading.gameObject().SetActive(false);

    RectTransform& black = Stretch(engine, "BlackScreen", root);
    Fill(black, Color::Black());
    panel.blackScreenPanel = &black.gameObject();
    black.gameObject().SetActive(false);
}

}  // namespace

void CreateAdObjects(Engine& engine) {
    CreateBootstrap(engine);
    CreateOverlay(engine);
    // Nothing is built under this object, so no check for a pending destruction is needed.
    engine.CreateObject("IklanManager").AddComponent<IklanManager>();
}

}  // namespace narik
