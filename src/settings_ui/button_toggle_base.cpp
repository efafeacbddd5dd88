#include "settings_ui/button_toggle_base.h"

#include "platform/data/reflect.h"

void ButtonToggleBase::OnEnable() {
    const std::optional<bool> stored = StoredState();
    if (!stored) return;
    isOn = *stored;
    Show(isOn);
}

void ButtonToggleBase::Toggle() {
    if (isOn)
        Off();
    else
        On();
    isOn = !isOn;
}

void ButtonToggleBase::On() {
    Show(true);
    OnOnSelected();
}

void ButtonToggleBase::Off() {
    Show(false);
    OnOffSelected();
}

void ButtonToggleBase::Show(bool on) {
    if (engine::Image* lamp = image.get()) lamp->setColor(on ? OnColor : OffColor);
    if (engine::Text* text = _text.get()) text->setText(on ? "ON" : "OFF");
    if (engine::GameObject* mark = onMark.get()) mark->SetActive(on);
    if (engine::GameObject* mark = offMark.get()) mark->SetActive(!on);
}

void ButtonToggleBase::Declare(engine::TypeBuilder<ButtonToggleBase>& type) {
    type.name("ButtonToggleBase")
        .FIELD(isOn)
        .FIELD(OnColor)
        .FIELD(OffColor)
        .FIELD(image)
        .FIELD(_text)
        .FIELD(onMark)
        .FIELD(offMark)
        .METHOD(Toggle);
}
