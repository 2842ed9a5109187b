/*
 * Tests small screen helpers: fitting a bubble or label to its text, the frame rate display, and a
 * component attached to a list of children. The sizing sums are checked by calling the fitting
 * functions with plain numbers, and then through a laid-out text whose measured width supplies the
 * expected value. Rendering speed is simulated by the step handed to the engine, so no result
 * depends on how fast the machine runs.
 */
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/render/DisplaySettings.h"
#include "shell/AutoSizePrefferedText.h"
#include "shell/DisplayFps.h"
#include "shell/ReverseChildOrder.h"
#include "tests/shell/NetShellRig.h"

namespace narik::test {
namespace {

using Fit = AutoSizePrefferedText;

TEST(AutoSizePrefferedText, scale_mode_blends_the_width_by_the_ideal_scale) {
    NetShellRig rig;
    Fit& fit = rig.engine.CreateObject("Gelembung").AddComponent<Fit>();
    fit.transformType = Fit::TransformType::transform;
    const Vec3 start{2.f, 3.f, 4.f};
    // The defaults: factors 1, ideal scale 0.8, width only.
    EXPECT_EQ(fit.FittedScale(start, 1.f, 50.f), (Vec3{1.f, 3.f, 4.f}));
    // The expected widths fit (1 + (width - 1) * idealScale) * widthScaleFactor: 11 gives 1 + 10 *
    // 0.8 = 9. The starting x of 2 plays no part, while y and z are kept.
    EXPECT_EQ(fit.FittedScale(start, 11.f, 50.f), (Vec3{9.f, 3.f, 4.f}));
    fit.chooseAutoSized = Fit::AutoSizedRect::height;
    fit.heightScaleFactor = 0.5f;
    // Height is the plain product 50 * 0.5 = 25, and x now keeps its starting 2.
    EXPECT_EQ(fit.FittedScale(start, 11.f, 50.f), (Vec3{2.f, 25.f, 4.f}));  // no ideal-scale blend on height
    fit.chooseAutoSized = Fit::AutoSizedRect::both;
    fit.widthScaleFactor = 2.f;
    fit.idealScale = 0.5f;
    // Width is (1 + 10 * 0.5) * 2 = 12, and height is again 50 * 0.5 = 25. The depth of 4 is
    // untouched in each mode.
    EXPECT_EQ(fit.FittedScale(start, 11.f, 50.f), (Vec3{12.f, 25.f, 4.f}));
}

TEST(AutoSizePrefferedText, box_mode_adds_the_offsets_to_the_chosen_sides_only) {
    NetShellRig rig;
    Fit& fit = rig.engine.CreateObject("Label").AddComponent<Fit>();
    EXPECT_EQ(fit.transformType, Fit::TransformType::rectTransform);
    fit.widthOffset = 40.f;
    fit.heightOffset = 24.f;
    // With the default choice of width, 120 + 40 = 160 replaces 300 and the height stays 80. In
    // the height cases below, 36 + 24 = 60 replaces 80.
    EXPECT_EQ(fit.FittedBoxSize({300.f, 80.f}, 120.f, 36.f), (Vec2{160.f, 80.f}));
    fit.chooseAutoSized = Fit::AutoSizedRect::height;
    EXPECT_EQ(fit.FittedBoxSize({300.f, 80.f}, 120.f, 36.f), (Vec2{300.f, 60.f}));
    fit.chooseAutoSized = Fit::AutoSizedRect::both;
    EXPECT_EQ(fit.FittedBoxSize({300.f, 80.f}, 120.f, 36.f), (Vec2{160.f, 60.f}));
}

TEST(AutoSizePrefferedText, a_bubble_grows_with_its_text_from_the_first_frame_and_keeps_its_height) {
    NetShellRig rig;
    RectTransform& bubble = RectTransform::Create(rig.engine, "Bubble", rig.root);
    bubble.sizeDelta = {200.f, 90.f};
    Text& text = rig.Label("Teks", &bubble);
    text.text = "Pak, jalan kaki saja!";
    Fit& fit = bubble.gameObject().AddComponent<Fit>();
    fit.prefferedText = &text;
    fit.autoSizedRectTf = &bubble;
    fit.widthOffset = 30.f;
    rig.Frames(1);
    const float firstWidth = text.preferredWidth() + 30.f;
    // Guards the equality below: a text measured as zero wide would give 30 on both sides and
    // still pass.
    EXPECT_GT(firstWidth, 100.f);
    EXPECT_FLOAT_EQ(bubble.rect().width, firstWidth);
    EXPECT_FLOAT_EQ(bubble.rect().height, 90.f);
    fit.ChangeText("Pak, tolong pelan-pelan ya, saya takut sekali");
    EXPECT_EQ(text.text, "Pak, tolong pelan-pelan ya, saya takut sekali");
    // No frame runs after ChangeText, so the call itself must refit the bubble.
    EXPECT_GT(bubble.rect().width, firstWidth);
    EXPECT_FLOAT_EQ(bubble.rect().width, text.preferredWidth() + 30.f);
    EXPECT_FLOAT_EQ(bubble.rect().height, 90.f);
}

TEST(AutoSizePrefferedText, without_its_target_or_with_an_unknown_mode_only_the_text_changes) {
    NetShellRig rig;
    Text& text = rig.Label("Teks");
    Transform& target = rig.engine.CreateObject("Papan").transform();
    Fit& fit = rig.engine.CreateObject("Fit").AddComponent<Fit>();
    fit.prefferedText = &text;
    // The two obstacles are tried one at a time: first a valid mode with a null target, then a
    // target with a mode value outside the named ones.
    fit.transformType = Fit::TransformType::transform;  // no scalableTransform set
    fit.ChangeText("satu");
    EXPECT_EQ(text.text, "satu");
    fit.scalableTransform = &target;
    fit.transformType = static_cast<Fit::TransformType>(7);
    fit.ChangeText("dua");
    EXPECT_EQ(text.text, "dua");
    EXPECT_EQ(target.localScale(), (Vec3{1.f, 1.f, 1.f}));
}

TEST(DisplayFps, lifts_the_cap_and_settles_on_the_real_frame_rate_also_while_paused) {
    NetShellRig rig;
    // The base rig does not provide display settings, so they are added before the component that
    // changes them runs its first frame.
    DisplaySettings& display =
        rig.engine.services().Provide<DisplaySettings>(std::make_unique<DisplaySettings>());
    Text& text = rig.Label("FPS");
    DisplayFps& fps = rig.engine.CreateObject("DisplayFps").AddComponent<DisplayFps>();
    fps.fpsText = &text;
    rig.engine.Frame(1.f / 60.f);
    EXPECT_EQ(display.vSyncCount, 0);
    EXPECT_EQ(display.targetFrameRate, 240);
    // The first frame starts from nothing, so it reads about ten times too high.
    const int first = std::stoi(text.text);
    // The range fits a smoothed frame time that closes a tenth of the gap per frame: from 0, a
    // step of 1/60 s gives 1/600 s, which reads as 600.
    EXPECT_GE(first, 590);
    EXPECT_LE(first, 601);
    EXPECT_EQ(text.text.substr(text.text.size() - 4), " FPS");
    // With game time stopped, the reading can settle only if it is built on unscaled frame time.
    rig.engine.SetTimeScale(0.f);
    // 300 frames are enough for the high first reading to fade out of the smoothed value, and
    // below for the 60 to fade when the step doubles.
    for (int i = 0; i < 300; ++i) rig.engine.Frame(1.f / 60.f);
    EXPECT_EQ(text.text, "60 FPS");
    for (int i = 0; i < 300; ++i) rig.engine.Frame(1.f / 30.f);
    EXPECT_EQ(text.text, "30 FPS");
}

TEST(ReverseChildOrder, leaves_the_children_as_the_scene_made_them) {
    NetShellRig rig;
    RectTransform& list = RectTransform::Create(rig.engine, "Daftar", rig.root);
    for (const char* name : {"Satu", "Dua", "Tiga"}) RectTransform::Create(rig.engine, name, &list);
    list.gameObject().AddComponent<ReverseChildOrder>();
    // Several frames run, so a reordering at the start or in a later update would show up in the
    // checks below.
    rig.Frames(3);
    ASSERT_EQ(list.transform().childCount(), 3);
    EXPECT_EQ(list.transform().GetChild(0)->gameObject().name, "Satu");
    EXPECT_EQ(list.transform().GetChild(2)->gameObject().name, "Tiga");
}

}  // namespace
}  // namespace narik::test
