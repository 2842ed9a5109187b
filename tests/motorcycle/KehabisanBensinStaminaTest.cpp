/*
 * Drives the overlay that appears when stamina or fuel runs out, from its trigger to the refill
 * earned by watching an advert. Tests set the levels directly, run frames so the overlay can
 * notice, then press its offer and follow the house advert to its close button. The refill comes
 * when the advert is closed, not when the button is pressed. Stamina goes before fuel, and an
 * empty tank matters only while riding.
 */
#include <gtest/gtest.h>

#include "ads/AdInterstitial.h"
#include "ads/AdManager.h"
#include "motorcycle/KehabisanBensinStamina.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/StaminaPlayer.h"
#include "scenes/ads/HouseAdCards.h"
#include "scenes/kota/KehabisanOverlay.h"
#include "tests/support/StreetFixture.h"

namespace narik {
namespace {

// The street with the game's advert cards; loads never fail and the interstitial timer is off, so
// every advert here is one the overlay asked for.
struct DryStreet : test::StreetFixture {
    KehabisanBensinStamina* overlay = nullptr;
    StaminaPlayer* stamina = nullptr;
    HouseAdProvider* house = nullptr;
    AdMediation* ads = nullptr;

    DryStreet() {
        // The cards are attached before the provider is fetched and its failure rates are set to
        // zero.
        AttachHouseAdCards(engine);
        house = HouseAdProvider::Of(engine);
        ads = engine.service<AdMediation>();
        house->settings().loadFailureRate = 0.f;
        house->settings().displayFailureRate = 0.f;
        GameManager::Instance->StopRoutine("ShowAdRoutine");
        overlay = engine.FindObjectOfType<KehabisanBensinStamina>();
        stamina = engine.FindObjectOfType<StaminaPlayer>();
        stamina->staminaDecreaseRate = 0.f;  // held where each test puts it
    }
    // Gives an advert up to 10 s of game time to load. These are real frames, so a mounted
    // motorcycle goes on burning fuel meanwhile.
    bool AdvertReady() {
        return RunUntil(
            [&] { return ads->IsInterstitialReady(AdManager::Instance->interstitial->interstitialAd); },
            10.f);
    }
    std::string Title() const { return overlay->judulInfoText->text; }
    float Alpha() const { return overlay->GetComponent<Image>()->color.a; }
    float BoxScale() const { return overlay->infoBg->transform().localScale().x; }
    bool TakesTouches() const { return overlay->GetComponent<Image>()->raycastTarget; }
    // Up and Gone are not opposites: halfway through the easing both are false, so a test must
    // allow time for the animation before asking for either.
    bool Up() const { return TakesTouches() && BoxScale() > 0.99f && Alpha() > 0.89f; }
    bool Gone() const { return !TakesTouches() && BoxScale() < 0.01f && Alpha() < 0.01f; }
    // Presses the offer and watches the advert to its close button, as a player does.
    void WatchOffer() {
        // The offer is pressed only once an advert is ready, so a failure further down is not just
        // a slow load.
        ASSERT_TRUE(AdvertReady());
        ASSERT_TRUE(Tap(kNontonIklanButton));
        ASSERT_TRUE(RunUntil([&] { return house->showing(); }, 1.f)) << "the advert came up";
        ASSERT_TRUE(RunUntil([&] { return Shown(kHouseAdCloseButton) != nullptr; }, 10.f));
        ASSERT_TRUE(Tap(kHouseAdCloseButton));
        Run(0.5f);  // the close is answered and the overlay eases out
    }
};

std::string Gauge(const DryStreet& f) {
    GameObject* row = f.engine.Find("BensinMotorUI");
    Transform* value = row ? row->transform().FindDeep("Persen") : nullptr;
    Text* t = value ? value->gameObject().GetComponentInChildren<Text>() : nullptr;
    return t ? t->text : "<hidden>";
}

TEST(KehabisanBensinStamina, stamina_at_exactly_0_raises_the_overlay_and_an_advert_gives_back_25) {
    DryStreet f;
    ASSERT_NE(f.overlay, nullptr);
    EXPECT_TRUE(f.Gone()) << "the scene starts it see-through, not taking touches, the box at 0";
    // Just above zero, where nothing may happen: the trigger is an empty level, not a low one.
    f.stamina->currentStamina = 0.01f;
    f.Run(0.5f);
    EXPECT_FALSE(f.overlay->staminaAbis);
    EXPECT_TRUE(f.Gone());
    f.stamina->currentStamina = 0.f;
    // A single frame is enough for the flag, the title and the blocking of touches; the fade and
    // the box take longer.
    f.Frame();
    EXPECT_TRUE(f.overlay->staminaAbis);
    EXPECT_FALSE(f.overlay->bensinAbis);
    EXPECT_EQ(f.Title(), "Kehabisan Stamina");
    EXPECT_TRUE(f.TakesTouches()) << "at once";
    f.Run(0.3f);
    EXPECT_TRUE(f.Up()) << "faded to 0.9 and the box at full size within a quarter second";
    EXPECT_NEAR(f.Alpha(), 0.9f, 1e-4f);
    f.WatchOffer();
    EXPECT_FLOAT_EQ(f.stamina->currentStamina, 25.f);
    EXPECT_FALSE(f.overlay->staminaAbis);
    EXPECT_TRUE(f.Gone());
}

TEST(KehabisanBensinStamina, without_an_advert_the_overlay_stays_and_each_press_asks_for_one) {
    DryStreet f;
    ASSERT_TRUE(f.AdvertReady());
    // Cuts the connection after an advert was loaded, so the presses fail although one had been
    // ready.
    f.house->settings().forceNoInternet = true;
    f.stamina->currentStamina = 0.f;
    f.Run(0.3f);
    // Pressed twice to show that a refused press neither closes the overlay nor disables the
    // offer.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(f.Tap(kNontonIklanButton));
        f.Run(0.5f);
        EXPECT_TRUE(f.overlay->staminaAbis);
        EXPECT_TRUE(f.Up()) << "press " << press;
        EXPECT_FLOAT_EQ(f.stamina->currentStamina, 0.f);
    }
    EXPECT_EQ(f.ads->counts().interstitialsShown, 0);
    f.house->settings().forceNoInternet = false;
    ASSERT_TRUE(f.Tap(kNontonIklanButton));
    f.Run(0.2f);
    // The refused presses were not queued up: with the connection back, one new press shows
    // exactly one advert.
    EXPECT_EQ(f.ads->counts().interstitialsShown, 1) << "one press, one advert";
    EXPECT_TRUE(f.overlay->staminaAbis) << "not before the advert is closed";
}

TEST(KehabisanBensinStamina, an_empty_tank_raises_nothing_on_foot_and_the_fuel_overlay_on_mounting) {
    DryStreet f;
    f.tank->currentBensin = 0.f;
    f.Run(0.5f);
    EXPECT_FALSE(f.overlay->bensinAbis) << "parked, an empty tank is no matter";
    // The tank was already empty before mounting, so the overlay has to react to the level found
    // then, not to the moment it reaches zero.
    ASSERT_TRUE(f.Mount());
    f.Frame();
    EXPECT_TRUE(f.overlay->bensinAbis);
    EXPECT_EQ(f.Title(), "Kehabisan Bensin");
    f.WatchOffer();
    EXPECT_FALSE(f.overlay->bensinAbis);
    EXPECT_TRUE(f.Gone());
    EXPECT_NEAR(f.tank->currentBensin, 50.f, 1.f) << "one litre, half the tank (less the last half second)";
    // About half a unit burns after the refill, and the gauge rounds some 49.5 units up to 50%.
    EXPECT_EQ(Gauge(f), "50%");
}

TEST(KehabisanBensinStamina, both_run_out_at_once_stamina_comes_first_and_fuel_follows) {
    DryStreet f;
    ASSERT_TRUE(f.Mount());
    f.tank->currentBensin = 0.f;
    f.stamina->currentStamina = 0.f;
    // Both levels are zero before the same frame, so the order in which the overlay checks them
    // decides which one shows.
    f.Frame();
    EXPECT_TRUE(f.overlay->staminaAbis);
    EXPECT_FALSE(f.overlay->bensinAbis) << "one overlay at a time";
    EXPECT_EQ(f.Title(), "Kehabisan Stamina");
    // The half second at the end of this call is also when the fuel overlay takes over and eases
    // in, which is why Up() can hold right afterwards.
    f.WatchOffer();
    EXPECT_FLOAT_EQ(f.stamina->currentStamina, 25.f);
    EXPECT_TRUE(f.overlay->bensinAbis) << "the fuel overlay followed, still riding dry";
    EXPECT_EQ(f.Title(), "Kehabisan Bensin");
    EXPECT_TRUE(f.Up());
    // The first advert is spent, so this call waits for another to load before it presses.
    f.WatchOffer();
    EXPECT_FALSE(f.overlay->bensinAbis);
    EXPECT_TRUE(f.Gone());
    EXPECT_NEAR(f.tank->currentBensin, 50.f, 1.f);
}

}  // namespace
}  // namespace narik
