/*
 * Exercises buttons, toggles, sliders, integer input fields and text, checking both the values
 * they hold and the events they raise. Most tests go through simulated clicks, drags and keys on a
 * UiTestScreen, while some call setters or parsers directly to reach cases that input would not.
 * NumberField bundles a screen with an input field; typed text reaches that field only after a
 * click has focused it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "UiTestScreen.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Utf8.h"

namespace narik {
namespace {

using test::UiTestScreen;

// Target for named listeners. RemoveListener finds an entry by this object's address and the
// method name, while the lambda passed with them does the call.
struct Sfx {
    int plays = 0;
    void PlayButtonSfx() { ++plays; }
};

TEST(UiButton, a_handler_added_twice_and_removed_once_runs_once) {
    UiTestScreen s;
    Button& b = s.ButtonAt("Button", {0, 0}, {200, 100}, nullptr);
    Sfx sfx;
    // Each call adds another entry under the same target and name; equal entries are not merged,
    // so one click then plays twice.
    auto add = [&] { b.onClick.AddListener(&sfx, "PlayButtonSfx", [&sfx] { sfx.PlayButtonSfx(); }); };
    add();
    add();
    s.Click({0, 0});
    EXPECT_EQ(sfx.plays, 2);
    // Takes out one of the two equal entries, so the next click raises the count by one, from 2 to
    // 3.
    EXPECT_TRUE(b.onClick.RemoveListener(&sfx, "PlayButtonSfx"));
    s.Click({0, 0});
    EXPECT_EQ(sfx.plays, 3);
    // Remove-then-add on every scene load keeps exactly one.
    for (int load = 0; load < 5; ++load) {
        // One entry is left from above. Each pass removes it and puts one back, so five passes
        // still give a single play per click.
        b.onClick.RemoveListener(&sfx, "PlayButtonSfx");
        add();
    }
    s.Click({0, 0});
    EXPECT_EQ(sfx.plays, 4);
    b.onClick.RemoveAllListeners();
    EXPECT_FALSE(b.onClick.RemoveListener(&sfx, "PlayButtonSfx"));
    s.Click({0, 0});
    EXPECT_EQ(sfx.plays, 4);
}

TEST(UiButton, a_handler_may_remove_itself_while_the_click_runs) {
    UiTestScreen s;
    Button& b = s.ButtonAt("Button", {0, 0}, {200, 100}, nullptr);
    int once = 0, always = 0;
    // Declared ahead of the lambda, which captures it by reference: the token is known only once
    // AddListener has returned, but the handler needs it when it runs.
    UiEvent<>::Token token = 0;
    token = b.onClick.AddListener([&] {
        ++once;
        b.onClick.RemoveListener(token);
    });
    b.onClick.AddListener([&] { ++always; });
    // The first press runs both handlers, and the removal in the middle must not make the second
    // one be skipped. The second press runs only the one that is left.
    b.Press();
    b.Press();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
}

TEST(UiButton, pressed_and_disabled_states_tint_the_graphic) {
    UiTestScreen s;
    Button& b = s.ButtonAt("Button", {0, 0}, {200, 100}, nullptr);
    auto* image = b.GetComponent<Image>();
    s.MouseDown({0, 0});
    // Ten frames, about 0.17 s, give the tint time to settle before it is compared.
    s.Frame(10);
    EXPECT_NEAR(image->stateTint.r, b.colors.pressed.r, 0.01f);
    s.MouseUp({0, 0});
    b.interactable = false;
    s.Frame(10);
    EXPECT_NEAR(image->stateTint.a, b.colors.disabled.a, 0.01f);
}

TEST(UiToggle, a_click_flips_it_and_reports_the_new_state) {
    UiTestScreen s;
    RectTransform& box = s.Box("Sfx", {0, 0}, {80, 80});
    auto& toggle = box.gameObject().AddComponent<Toggle>();
    RectTransform& check = s.Box("Check", {0, 0}, {40, 40}, &box);
    toggle.SetCheckGraphic(check.gameObject().GetComponent<Image>());
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
    s.Click({0, 0});
    s.Click({0, 0});
    // The toggle starts out on, so the first click reports false and the second true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The toggle is on again after two clicks. The silent setter must still hide the check
    // graphic, while the list of reported changes stays at two.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.GetComponent<Image>()->enabled());
    EXPECT_EQ(seen.size(), 2u);
}

TEST(UiSlider, values_are_clamped_rounded_and_follow_the_drag) {
    UiTestScreen s;
    RectTransform& rt = s.Box("Sensitivity", {0, 0}, {1000, 40});
    auto& slider = rt.gameObject().AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&changes](float v) { changes.push_back(v); });
    slider.SetValue(3.4f);
    slider.SetValue(3.2f);  // rounds to the same 3: no change reported
    slider.SetValue(42.f);
    // 3.4 rounds to 3, the second call changes nothing, and 42 is clamped to the maximum of 10.
    EXPECT_EQ(changes, (std::vector<float>{3.f, 10.f}));

    s.MouseDown({-500 + 250, 0});    // a quarter of the way along
    EXPECT_EQ(slider.value(), 2.f);  // 2.5 rounds to even
    // Five moves of 100 go from x -250 to 250. The slider spans -500 to 500, so the end is (250 +
    // 500) / 1000 = 0.75, or 7.5 on the scale, a tie that rounds to the even 8.
    for (int step = 1; step <= 5; ++step) s.MouseMove({-250.f + 100.f * static_cast<float>(step), 0});
    s.MouseUp({250, 0});
    EXPECT_EQ(slider.value(), 8.f);  // 0.75 of the way
}

// A focused integer field typed into through the input service's text events.
struct NumberField {
    // Must stay declared before field: members are initialised in this order, and Make needs a
    // finished screen to build the field on.
    UiTestScreen s;
    InputField& field;
    std::vector<std::string> changes;
    // The listener captures this, so the object has to stay where it was built for as long as the
    // field can raise events.
    NumberField() : field(Make(s)) {
        field.contentType = InputField::ContentType::IntegerNumber;
        field.onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    }
    // Static because it runs while NumberField is still being constructed. The box brings the
    // image that gets clicked, and a child label shows the text.
    static InputField& Make(UiTestScreen& s) {
        RectTransform& rt = s.Box("Pinjaman", {0, 0}, {400, 80});
        auto& f = rt.gameObject().AddComponent<InputField>();
        RectTransform& label = RectTransform::Create(s.engine, "Text", &rt);
        label.Stretch(10, 0, 10, 0);
        f.SetTextComponent(&label.gameObject().AddComponent<Text>());
        return f;
    }
    void Type(std::string_view text) {
        s.input.InjectText(text);
        s.Frame();
    }
    // Press and release fall in separate frames, so the field sees a whole keystroke. The
    // parameter type is qualified because this method's name hides it inside the struct.
    void Key(narik::Key k) {
        s.input.InjectKey(k, true);
        s.Frame();
        s.input.InjectKey(k, false);
        s.Frame();
    }
};

TEST(UiInputField, integer_fields_take_digits_and_one_leading_minus_only) {
    struct Case {
        const char* typed;
        const char* expected;
    };
    // Characters that do not fit are dropped one at a time and the rest is kept, so "12a3" gives
    // 123. A minus counts only at the very start, which is why "5-" loses it. The last case is an
    // Arabic digit: only ASCII digits are taken.
    for (Case c : {Case{"12a3", "123"}, Case{"-5", "-5"}, Case{"5-", "5"}, Case{"--5", "-5"}, Case{"+7", "7"},
                   Case{"1 000", "1000"}, Case{"Rp.50.000", "50000"}, Case{"٣", ""}}) {
        // A new field per case, so text from the case before cannot mix in.
        NumberField f;
        f.s.Click({0, 0});
        ASSERT_TRUE(f.field.isFocused());
        f.Type(c.typed);
        EXPECT_EQ(f.field.text(), c.expected) << c.typed;
    }
    NumberField f;
    // Text set from code is filtered like typed text, and needs no focus.
    f.field.SetText("9x9");
    EXPECT_EQ(f.field.text(), "99");
}

TEST(UiInputField, whole_numbers_parse_and_bad_ones_do_not) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The whole text has to be a number that fits an int: 2147483647 is the largest, one more
    // gives no value, and so do a lone minus, a trailing letter or a leading space.
    for (Case c : {Case{"0", 0}, Case{"999", 999}, Case{"-42", -42}, Case{"2147483647", 2147483647},
                   Case{"2147483648", std::nullopt}, Case{"", std::nullopt}, Case{"-", std::nullopt},
                   Case{"12a", std::nullopt}, Case{" 1", std::nullopt}}) {
        EXPECT_EQ(InputField::ParseInteger(c.text), c.value) << c.text;
    }
}

TEST(UiInputField, typing_edits_at_the_caret_and_enter_ends_the_edit) {
    NumberField f;
    std::string ended;
    f.field.onEndEdit.AddListener([&ended](const std::string& t) { ended = t; });
    f.Type("150");  // not focused: ignored
    EXPECT_EQ(f.field.text(), "");
    f.s.Click({0, 0});
    f.Type("150");
    // Backspace leaves "15" with the caret at the end. Home moves the caret to the front, where a
    // minus is allowed, so the text becomes "-15".
    f.Key(Key::Backspace);
    f.Key(Key::Home);
    f.Type("-");
    EXPECT_EQ(f.field.text(), "-15");
    EXPECT_EQ(f.changes.back(), "-15");
    f.Key(Key::Return);
    EXPECT_FALSE(f.field.isFocused());
    EXPECT_EQ(ended, "-15");
    EXPECT_EQ(f.field.intValue(), -15);
    EXPECT_EQ(f.field.textComponent()->text, "-15");
}

TEST(UiInputField, a_click_elsewhere_takes_the_focus_away) {
    NumberField f;
    f.s.Click({0, 0});
    EXPECT_TRUE(f.field.isFocused());
    // The field covers 200 units to each side of the centre and 40 up and down, so this point is
    // well outside it.
    f.s.Click({700, 400});
    EXPECT_FALSE(f.field.isFocused());
}

TEST(UiText, preferred_size_follows_the_text_and_wraps_only_at_breaking_spaces) {
    UiTestScreen s;
    RectTransform& rt = RectTransform::Create(s.engine, "Label", &s.root);
    // Wide enough that nothing wraps while the single-line width and height are measured.
    rt.sizeDelta = {5000, 100};
    auto& text = rt.gameObject().AddComponent<Text>();
    text.fontSize = 32;
    text.text = "Rp.5.000";
    float shortWidth = text.preferredWidth();
    text.text = "Rp.50.000.000";
    EXPECT_GT(text.preferredWidth(), shortWidth);
    EXPECT_GT(shortWidth, 32.f);
    float oneLine = text.preferredHeight();

    // Breaking spaces wrap; a no-break space carries "Rp." over with its amount.
    text.text = "Tagihan: Rp.";
    // Fits "Tagihan: Rp." with 2 units to spare, so the amount after it cannot stay on the first
    // line.
    rt.sizeDelta = {text.preferredWidth() + 2.f, 100};
    // First character of the second line, or a null character when there is only one line. It asks
    // for the layout on each call, so it follows changes to the text.
    auto secondLineStart = [&text]() {
        const TextLayout& l = text.Layout();
        return l.lines.size() < 2 ? U'\0' : l.glyphs[l.lines[1].firstGlyph].codepoint;
    };
    text.text = "Tagihan: Rp. 5.000";
    EXPECT_EQ(text.Layout().lines.size(), 2u);
    EXPECT_EQ(secondLineStart(), U'5');
    text.text = "Tagihan: Rp.\u00a05.000";
    EXPECT_EQ(text.Layout().lines.size(), 2u);
    EXPECT_EQ(secondLineStart(), U'R');
    EXPECT_NEAR(text.preferredHeight(), oneLine * 2.f, 0.01f);

    // Overflow turns wrapping off, so the text stays on one line although the box is still too
    // narrow.
    text.horizontalOverflow = TextOverflow::Overflow;
    EXPECT_EQ(text.Layout().lines.size(), 1u);
}

TEST(UiText, broken_utf8_still_measures) {
    EXPECT_EQ(utf8::Length("Selamat pagi, Bu\u00a0Ani!"), 21u);
    // The literal is in two parts because a hex escape takes every hex digit that follows, so a c
    // right after \xC3 would become part of it. The five are a, b, the cut-off lead byte, c and
    // the stray byte.
    EXPECT_EQ(utf8::Length(std::string("ab\xC3") + "c\xFF"), 5u);  // truncated and stray bytes count one each
    std::size_t i = 0;
    // Next decodes one character and moves the index past its bytes, three for the euro sign.
    EXPECT_EQ(utf8::Next("\xE2\x82\xAC", i), U'\u20AC');
    EXPECT_EQ(i, 3u);
}

}  // namespace
}  // namespace narik
