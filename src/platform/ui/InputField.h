#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace narik {

class Image;
class Text;

// A one-line text entry. A click focuses it; typed text (the input service's text events) goes in
// at the caret; Backspace, Delete, the arrows, Home and End edit; Enter or Escape ends the edit,
// as does a click elsewhere. The integer content type takes digits and one leading minus only.
class InputField : public Selectable {
  public:
    enum class ContentType { Standard, IntegerNumber };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;     // code points; 0 = none
    bool allowNegative = true;  // integer fields: a leading minus
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text from code; characters the content type refuses are dropped. Raises
    // onValueChanged when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // The text as a whole number; empty when it is not one or does not fit 32 bits.
    std::optional<int> intValue() const { return ParseInteger(text_); }
    static std::optional<int> ParseInteger(std::string_view text);

    void SetTextComponent(Text* text);
    void SetPlaceholder(Text* placeholder);
    Text* textComponent() const { return textComponent_.get(); }

    bool isFocused() const { return focused_; }
    std::size_t caretPosition() const { return caret_; }  // byte index in the text
    void SetCaretPosition(std::size_t byte);
    void ActivateInputField();
    void DeactivateInputField();
    // Types at the caret as a player would (the content type filters each character).
    void Insert(std::string_view typed);

    unsigned handledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void Update() override;
    void OnDisable() override;

  private:
    bool Accepts(const std::string& current, std::size_t at, char32_t c) const;
    std::string Filter(std::string_view text) const;
    void HandleKeys();
    void Refresh();
    void PlaceCaret();
    void Changed();

    std::string text_;
    std::size_t caret_ = 0;
    bool focused_ = false;
    double blinkStart_ = 0.0;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    Ref<Image> caretImage_;
};

}  // namespace narik
