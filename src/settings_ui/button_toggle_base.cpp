#include "settings_ui/button_toggle_base.h"

void ButtonToggleBase::OnEnable() {
    const std::optional<bool> stored = StoredState();
    if (!stored) return;
    isOn = *stored;
    if (isOn)
        Show(OnColor, "ON");
    else
        Show(OffColor, "OFF");
}

void ButtonToggleBase::Toggle() {
    if (isOn)
        Off();
    else
        On();
    isOn = !isOn;
}

void ButtonToggleBase::On() {
    Show(OnColor, "ON");
    OnOnSelected();
}

void ButtonToggleBase::Off() {
    Show(OffColor, "OFF");
    OnOffSelected();
}

void ButtonToggleBase::Show(const engine::Color& color, const char* label) {
    if (engine::Image* lamp = image.get()) lamp->setColor(color);
    if (engine::Text* text = _text.get()) text->setText(label);
}
