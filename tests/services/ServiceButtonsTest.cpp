/*
 * Moves the player through three tagged places and checks which interaction button is on screen.
 * One test goes on foot from place to place, opening and closing each panel; the other arrives
 * riding and then gets off. Visibility is read after the fixture has run the engine for a moment,
 * because StandIn, WalkAway and Run all step it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/services/ServiceStreet.h"

namespace narik {
namespace {

using test::ServiceStreet;

struct Place {
    const char* tag;
    const char* button;
    const char* panel;
};
constexpr Place kPlaces[] = {
    {"Warteg", "ButtonWarteg", "PanelWarteg"},
    {"IbuKos", "ButtonIbuKos", "PanelIbuKos"},
    {"Bank", "ButtonBank", "PanelBank"},
};

bool AnyServiceButton(const ServiceStreet& f) {
    for (const Place& p : kPlaces)
        if (f.Shown(p.button)) return true;
    return false;
}

TEST(ServiceButtons, each_place_shows_its_own_button_while_the_player_stands_there_on_foot) {
    ServiceStreet f;
    EXPECT_FALSE(AnyServiceButton(f)) << "none at the start";
    for (const Place& p : kPlaces) {
        f.StandIn(p.tag);
        // Both loops bind references into the same array, so comparing addresses picks out the
        // current place: at Bank the expected row is hidden, hidden, shown.
        for (const Place& other : kPlaces)
            EXPECT_EQ(f.Shown(other.button) != nullptr, &other == &p) << other.button << " at " << p.tag;
        ASSERT_TRUE(f.Tap(p.button));
        EXPECT_NE(f.Shown(p.panel), nullptr) << "the button opens " << p.panel;
        ASSERT_TRUE(f.TapIn(p.panel, "TombolTutup"));
        EXPECT_EQ(f.Shown(p.panel), nullptr);
        f.WalkAway();
        EXPECT_FALSE(AnyServiceButton(f)) << "left " << p.tag;
    }
}

TEST(ServiceButtons, riding_through_a_place_shows_no_button_and_getting_off_there_does) {
    ServiceStreet f;
    ASSERT_TRUE(f.Mount());
    GameObject* bank = f.Area("Bank");
    ASSERT_NE(bank, nullptr);
    const Vec3 c = bank->transform().position();
    f.body->SetPosition({c.x, 0.3f, c.z}, true);
    // Leftover speed could carry the body out of the area during the half second that follows.
    f.body->SetVelocity({});
    f.Run(0.5f);
    EXPECT_EQ(f.Shown("ButtonBank"), nullptr) << "the riding controls keep the corner";
    ASSERT_TRUE(f.Tap("ButtonTurun"));
    f.Run(0.3f);
    EXPECT_NE(f.Shown("ButtonBank"), nullptr) << "on foot at the bank";
}

}  // namespace
}  // namespace narik
