#include "platform/ui/input_field.h"

#include "platform/data/reflect.h"
#include "platform/ui/utf8.h"

namespace engine {

int InputField::limit() const {
    return characterLimit_ > 0 && characterLimit_ < kMaxCharacters ? characterLimit_ : kMaxCharacters;
}

void InputField::appendFiltered(std::string& out, std::string_view utf8) const {
    size_t count = utf8::Length(out);
    const size_t max = static_cast<size_t>(limit());
    while (!utf8.empty() && count < max) {
        uint32_t cp = 0;
        const size_t used = utf8::Decode(utf8, cp);
        if (used == 0) {  // Malformed: drop one byte.
            utf8.remove_prefix(1);
            continue;
        }
        utf8.remove_prefix(used);
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;  // Control characters.
        if (contentType_ == InputContentType::IntegerNumber) {
            const bool digit = cp >= '0' && cp <= '9';
            const bool sign = cp == '-' && out.empty();
            if (!digit && !sign) continue;
        }
        utf8::Append(out, cp);
        ++count;
    }
}

void InputField::change(std::string next) {
    if (next == text_) return;
    text_ = std::move(next);
    onValueChanged.Invoke(text_);
}

void InputField::setText(std::string_view value) {
    std::string next;
    appendFiltered(next, value);
    change(std::move(next));
}

void InputField::setContentType(InputContentType type) {
    contentType_ = type;
    setText(std::string(text_));
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    setText(std::string(text_));
}

void InputField::typeText(std::string_view utf8) {
    std::string next = text_;
    appendFiltered(next, utf8);
    change(std::move(next));
}

void InputField::deleteBack() {
    if (text_.empty()) return;
    std::string next = text_;
    utf8::PopBack(next);
    change(std::move(next));
}

void InputField::endEdit() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnEnable() {
    // Authored text goes through the same filter, without a notification.
    std::string filtered;
    appendFiltered(filtered, text_);
    text_ = std::move(filtered);
}

void InputField::OnDisable() {
    // Hiding the entry drops the focus without ending the edit: nothing is raised from an
    // object that is going away.
    focused_ = false;
}

void InputField::Declare(TypeBuilder<InputField>& type) {
    type.name("InputField")
        .FIELD_AS(text_, "text")
        .FIELD_AS(contentType_, "contentType")
        .FIELD_AS(characterLimit_, "characterLimit")
        .FIELD(placeholder)
        .FIELD(fontSize)
        .FIELD(textColor)
        .FIELD(backgroundColor)
        .FIELD(cornerRadius)
        .FIELD(interactable)
        .FIELD(onValueChanged)
        .FIELD(onEndEdit)
        .METHOD_AS(setText, "SetText");
}

}  // namespace engine
