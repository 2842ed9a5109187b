/*
 * Edits a single line of UTF-8 text and keeps its label, placeholder and caret image in step with
 * it. Typed and assigned characters pass through Accepts, and edits that count as a change end in
 * Changed, which refreshes the label and then notifies listeners. The caret is a byte offset into
 * the text, so the code moves and erases by whole code points. Focus is mirrored in the input
 * service and in the UI selection, and key handling runs only while it is held. Update redraws the
 * label first and then places the caret against the text's layout.
 */
#include "platform/ui/InputField.h"

#include <charconv>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace narik {

// The whole string must be consumed: "12a" stops at the "a" and gives no value, and so does a
// number too large for int. A leading plus is refused too, because from_chars takes only a minus.
std::optional<int> InputField::ParseInteger(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int value = 0;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (err != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Judges one character against the text it would join; `at` is a byte offset into `current`. The
// limit counts code points, so an accented letter uses one place even when it takes two bytes.
bool InputField::Accepts(const std::string& current, std::size_t at, char32_t c) const {
    if (c == U'\n' || c == U'\r' || c == U'\t' || c < 0x20) return false;
    if (characterLimit > 0 && utf8::Length(current) >= static_cast<std::size_t>(characterLimit)) return false;
    if (contentType == ContentType::Standard) return true;
    bool leadingMinus = !current.empty() && current[0] == '-';
    if (c >= U'0' && c <= U'9') return !(at == 0 && leadingMinus);  // nothing goes before the sign
    return c == U'-' && allowNegative && at == 0 && !leadingMinus;
}

// Each character is tested against what has been kept so far, not against the input. In an integer
// field "a-5" becomes "-5", since the minus is first once the "a" is dropped, while "5-3" becomes
// "53".
std::string InputField::Filter(std::string_view s) const {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = utf8::Next(s, i);
        if (Accepts(out, out.size(), c)) utf8::Append(out, c);
    }
    return out;
}

void InputField::SetText(std::string_view t) {
    std::string filtered = Filter(t);
    // Compared after filtering, so input that differs only by refused characters raises no event.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    caret_ = std::min(caret_, text_.size());
    if (!focused_) caret_ = text_.size();
    Changed();
}

// The caret goes to the end even during an edit, unlike SetText, which leaves a focused caret
// where it was if the text is still long enough.
void InputField::SetTextWithoutNotify(std::string_view t) {
    text_ = Filter(t);
    caret_ = text_.size();
    Refresh();
}

void InputField::SetCaretPosition(std::size_t byte) {
    byte = std::min(byte, text_.size());
    // Keep the caret on a code point boundary.
    while (byte > 0 && byte < text_.size() && (static_cast<unsigned char>(text_[byte]) & 0xC0) == 0x80)
        --byte;
    caret_ = byte;
    // Restarting the blink keeps the caret visible right after a move.
    blinkStart_ = time().unscaledTime;
}

// Characters are accepted one by one against the growing text, so a long paste stops adding at the
// character limit. Listeners hear of the whole insertion once.
void InputField::Insert(std::string_view typed) {
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        char32_t c = utf8::Next(typed, i);
        if (!Accepts(text_, caret_, c)) continue;
        std::string piece;
        utf8::Append(piece, c);
        text_.insert(caret_, piece);
        caret_ += piece.size();
        changed = true;
    }
    if (changed) Changed();
}

// The label is refreshed before the event, so a listener already finds it showing the new text.
void InputField::Changed() {
    blinkStart_ = time().unscaledTime;
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t ? t->RefAs<Text>() : Ref<Text>();
    Refresh();
}
void InputField::SetPlaceholder(Text* t) {
    placeholder_ = t ? t->RefAs<Text>() : Ref<Text>();
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Set before SetSelected, so that an OnSelect call coming back from it returns at the guard
    // above.
    focused_ = true;
    caret_ = text_.size();
    blinkStart_ = time().unscaledTime;
    if (Input* input = engine().service<Input>()) input->SetTextInputActive(true);
    if (UiSystem* ui = engine().service<UiSystem>(); ui && ui->selected() != &gameObject())
        ui->SetSelected(&gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first for the same reason: an OnDeselect during SetSelected finds the edit already
    // over, and onEndEdit is raised once.
    focused_ = false;
    if (Input* input = engine().service<Input>()) input->SetTextInputActive(false);
    if (UiSystem* ui = engine().service<UiSystem>(); ui && ui->selected() == &gameObject())
        ui->SetSelected(nullptr);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

// Typed text goes in first and the ending keys are checked last, so characters arriving in the
// same frame as Enter are part of the text onEndEdit receives. Escape keeps the edited text just
// as Enter does.
void InputField::HandleKeys() {
    Input* input = engine().service<Input>();
    if (!input) return;
    if (!input->inputString().empty()) Insert(input->inputString());
    if (input->GetKeyDownOrRepeat(Key::Backspace) && caret_ > 0) {
        std::size_t start = utf8::PreviousBoundary(text_, caret_);
        text_.erase(start, caret_ - start);
        caret_ = start;
        Changed();
    }
    if (input->GetKeyDownOrRepeat(Key::Delete) && caret_ < text_.size()) {
        std::size_t end = utf8::NextBoundary(text_, caret_);
        text_.erase(caret_, end - caret_);
        Changed();
    }
    if (input->GetKeyDownOrRepeat(Key::LeftArrow)) SetCaretPosition(utf8::PreviousBoundary(text_, caret_));
    if (input->GetKeyDownOrRepeat(Key::RightArrow)) SetCaretPosition(utf8::NextBoundary(text_, caret_));
    if (input->GetKeyDown(Key::Home)) SetCaretPosition(0);
    if (input->GetKeyDown(Key::End)) SetCaretPosition(text_.size());
    if (input->GetKeyDown(Key::Return) || input->GetKeyDown(Key::KeypadEnter) ||
        input->GetKeyDown(Key::Escape))
        DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_) HandleKeys();
    Refresh();
    PlaceCaret();
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) t->text = text_;
    if (Text* p = placeholder_.get(); p && p->enabled() != text_.empty()) p->SetEnabled(text_.empty());
}

void InputField::PlaceCaret() {
    Text* t = textComponent_.get();
    if (!t) return;
    Image* caret = caretImage_.get();
    if (!caret) {
        RectTransform* parent = t->rectTransform();
        if (!parent) return;
        RectTransform& rt = RectTransform::Create(engine(), "Caret", parent);
        caret = &rt.gameObject().AddComponent<Image>();
        caret->raycastTarget = false;
        caretImage_ = caret->RefAs<Image>();
    }
    // One blink lasts a second, lit for the first half: 2.3 s after the start the remainder 0.3
    // shows the caret, at 2.7 s it is hidden.
    bool blinkOn = std::fmod(time().unscaledTime - blinkStart_, 1.0) < 0.5;
    bool show = focused_ && blinkOn;
    if (caret->gameObject().activeSelf() != show) caret->gameObject().SetActive(show);
    if (!show) return;
    auto* rt = caret->GetComponent<RectTransform>();
    UiRect r = t->rectTransform()->rect();
    const TextLayout& layout = t->Layout(r.width);
    int line = 0;
    float x = layout.CaretX(caret_, line);
    Vec2 origin = t->BlockOrigin(r, layout, line);
    caret->color = t->color;
    float width = std::max(2.f, t->fontSize * 0.08f);
    // Layout positions are in the text's own space, whose origin is its pivot, while the caret is
    // anchored at the centre of that rectangle; hence the subtraction of the centre below. With
    // the rectangle spanning 0 to 200, a caret at x 30 gets the anchored position -70. The
    // top-left pivot makes the position the top of the line.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.f, 1.f};
    rt->sizeDelta = {width, layout.lineHeight};
    rt->SetAnchoredPosition(Vec2{origin.x + x, origin.y} - r.center());
}

}  // namespace narik
