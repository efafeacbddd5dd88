#pragma once
// A one-line text entry. A press on it gives it the focus (the window then shows the on-screen
// keyboard); typed characters and Backspace edit the end of the text; Enter, Escape or a press
// anywhere else ends the edit and raises `onEndEdit` with the text.
//
// What can be typed: any printable character with content type Standard; with IntegerNumber
// only the digits and one leading minus sign. Control characters and malformed UTF-8 are
// dropped, and the text holds at most `characterLimit` characters (0 = the engine's limit of
// kMaxCharacters), so nothing typed can grow it without bound. Text set from code goes through
// the same filter. Every change of the text raises `onValueChanged` with the new text.

#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/data/response_list.h"

namespace engine {

DECLARED_ENUM(InputContentType, Standard, IntegerNumber);

class InputField final : public Component {
public:
    static void Declare(TypeBuilder<InputField>& type);

    static constexpr int kMaxCharacters = 256;

    ResponseList<std::string> onValueChanged;
    ResponseList<std::string> onEndEdit;
    bool interactable = true;
    std::string placeholder;  // Shown, greyed, while the text is empty.
    float fontSize = 48.f;    // Reference pixels.
    Color textColor = Color::Black();
    Color backgroundColor = Color::White();
    float cornerRadius = 8.f;  // Reference pixels.

    const std::string& text() const { return text_; }
    void setText(std::string_view value);
    InputContentType contentType() const { return contentType_; }
    void setContentType(InputContentType type);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);

    bool isFocused() const { return focused_; }

    // Editing, as the user interface drives it from typed input.
    void typeText(std::string_view utf8);
    void deleteBack();
    void endEdit();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    int limit() const;
    // Appends the acceptable characters of `utf8` to `out`.
    void appendFiltered(std::string& out, std::string_view utf8) const;
    void change(std::string next);

    std::string text_;
    InputContentType contentType_ = InputContentType::Standard;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace engine
