#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/StarBar.h"

namespace narik {
namespace {

// The profile's average is drawn to the half star: a 3.5 average lights three and a half stars, not
// five; before the first ride nothing is lit.
TEST(StarBar, lights_as_many_stars_as_the_fill_says_to_the_half_star) {
    Engine engine;
    UiSystem::Install(engine);
    Canvas& canvas = Canvas::Create(engine, "Layar");
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    constexpr float kStar = 40.f;
    Image& fill = ui::MakeStarBar(engine, "Bintang", root, {0.5f, 0.5f}, {0, 0}, kStar);
    RectTransform& lit = *fill.transform().Find("Isi")->gameObject().GetComponent<RectTransform>();
    const struct {
        float fill;
        float stars;
    } cases[] = {{0.f, 0.f}, {0.1f, 0.5f}, {0.7f, 3.5f}, {0.8f, 4.f}, {1.f, 5.f}};
    for (const auto& c : cases) {
        fill.fillAmount = c.fill;
        engine.Frame(1.f / 60);
        EXPECT_NEAR(lit.rect().width, c.stars * kStar, 0.01f) << "fill " << c.fill;
    }
}

}  // namespace
}  // namespace narik
