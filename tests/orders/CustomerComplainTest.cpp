/*
 * Plays the complaint bubble frame by frame and checks two things: one instance outlives a scene
 * change while a duplicate removes itself, and a complaint scales the bubble open, holds it and
 * scales it shut. The fixture installs tweens and UI before it registers the bubble's template and
 * an empty scene. The tests then read the bubble through its static instance and its local x
 * scale.
 */
#include <gtest/gtest.h>

#include "orders/CustomerComplainSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/templates/ComplainBubbleTemplate.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

struct BubbleFixture : ::testing::Test {
    Engine engine;
    BubbleFixture() {
        TweenSystem::Install(engine);
        UiSystem::Install(engine);
        RegisterComplainBubbleTemplate(engine);
        engine.RegisterScene("Kosong", [](Engine&) {});
    }
    // Rounds to whole frames, so float error in the division cannot drop one: 0.25 s gives 15
    // frames.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
    float Scale() const { return CustomerComplainSingleton::instance->transform().localScale().x; }
};

TEST_F(BubbleFixture, one_bubble_lives_across_scenes_and_a_second_removes_itself) {
    GameObject* first = engine.Instantiate(kComplainBubbleTemplate);
    ASSERT_NE(first, nullptr);
    CustomerComplainSingleton* bubble = CustomerComplainSingleton::instance;
    ASSERT_NE(bubble, nullptr);
    // Held as a Ref, which tests false once the object is gone, where a raw pointer would dangle
    // after the next frame.
    Ref<GameObject> second = engine.Instantiate(kComplainBubbleTemplate)->ref();
    engine.Frame(kFrame);
    EXPECT_EQ(CustomerComplainSingleton::instance, bubble);
    EXPECT_FALSE(second) << "the newcomer and its canvas are gone";
    ASSERT_TRUE(engine.LoadScene("Kosong"));
    engine.Frame(kFrame);
    EXPECT_EQ(CustomerComplainSingleton::instance, bubble);
    EXPECT_FALSE(bubble->destroyed());
    // With a bubble alive, the call must hand back that one instead of building another.
    EXPECT_EQ(&EnsureComplainBubble(engine), bubble);
}

TEST_F(BubbleFixture, a_complaint_pops_open_around_its_text_and_closes_after_its_time) {
    CustomerComplainSingleton& bubble = EnsureComplainBubble(engine);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(Scale(), 0.f) << "closed until someone complains";
    bubble.ShowComplain("Pelan-pelan dong, Bang!", 2.f);
    // No frame runs between the call and this check, so ShowComplain has to size the bubble
    // itself.
    EXPECT_FLOAT_EQ(bubble.GetComponent<RectTransform>()->rect().width,
                    bubble.complainText->preferredWidth() + bubble.widthOffset);
    EXPECT_GT(bubble.complainText->preferredWidth(), 100.f);
    Run(0.25f);
    EXPECT_GT(Scale(), 0.6f) << "eases out: most of the way after half the time";
    EXPECT_LT(Scale(), 1.f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    // The samples fall 0.25, 0.55, 1.85 and 2.65 s after the call, on both sides of the 2 s show
    // time.
    Run(1.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.f) << "open until the show time is over";
    Run(0.8f);
    EXPECT_FLOAT_EQ(Scale(), 0.f);

    // A new complaint cuts the old one short and sizes to its own text.
    bubble.ShowComplain("Ngebut!", 1.f);
    const float narrow = bubble.GetComponent<RectTransform>()->rect().width;
    bubble.ShowComplain("Aduh, hampir nabrak mobil, saya takut!", 1.f);
    EXPECT_GT(bubble.GetComponent<RectTransform>()->rect().width, narrow);
}

}  // namespace
}  // namespace narik
