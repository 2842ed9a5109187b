/*
 * Works out the colours a player would see through the translucent thumb controls and measures
 * their contrast. The controls are built in a bare engine, with physics and UI installed first;
 * then Over layers each control's colours on sample grounds and Contrast compares the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/FixedJoystick.h"
#include "platform/input/HoldButton.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "scenes/templates/PlayerTemplate.h"

namespace narik {
namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// Alpha is ignored, so translucent colours must go through Over first.
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
// The order of arguments does not matter. Equal colours give 1, and white on black gives 1.05 /
// 0.05 = 21.
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// The result is opaque, so it can serve as the ground for the next layer.
Color Over(Color top, Color under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1.f};
}

// Whatever lies behind a thumb control (a pale yard at noon, asphalt at night, a white wall), some
// ring of it stands out at 3:1 at least, and its caption stands out from its disc.
TEST(PlayerControls, every_thumb_control_reads_at_3_to_1_on_any_ground) {
    Engine engine;
    PhysicsWorld::Install(engine);
    UiSystem::Install(engine);
    PlayerParts player = BuildPlayer(engine, {0, 0, 0}, 0.f);
    PlayerControls controls = BuildPlayerControls(engine, player);
    const GameObject* all[] = {&controls.gas->gameObject(), &controls.rem->gameObject(),
                               &controls.kiri->gameObject(), &controls.kanan->gameObject(),
                               &controls.joystick->gameObject()};
    for (const GameObject* control : all) {
        const Image* rim = control->GetComponent<Image>();
        const Transform* discObject = control->transform().Find("Disc");
        ASSERT_NE(rim, nullptr) << control->name;
        ASSERT_NE(discObject, nullptr) << control->name;
        const Image* disc = discObject->gameObject().GetComponent<Image>();
        ASSERT_NE(disc, nullptr) << control->name;
        // Greys from black to white in steps of 0.05, each also tried with a warm tint.
        for (int step = 0; step <= 20; ++step) {
            const float g = step / 20.f;
            for (const Color ground : {Color{g, g, g, 1.f}, Color{g, g * 0.95f, g * 0.8f, 1.f}}) {
                const Color rimSeen = Over(rim->color, ground);
                // The disc lies over the rim, so it is blended with the rim's result and not with
                // the bare ground.
                const Color discSeen = Over(disc->color, rimSeen);
                const float best = std::max(Contrast(rimSeen, ground), Contrast(discSeen, ground));
                EXPECT_GE(best, 3.f) << control->name << " on ground " << g;
                EXPECT_GE(Contrast(Color::White(), discSeen), 3.f)
                    << control->name << " caption, ground " << g;
            }
        }
    }
}

}  // namespace
}  // namespace narik
