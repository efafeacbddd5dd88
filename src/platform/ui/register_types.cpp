#include "platform/ui/register_types.h"

#include "platform/data/reflect.h"
#include "platform/ui/ui.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry& r = TypeRegistry::get();
    r.enumeration<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                             {"UpperCenter", TextAnchor::UpperCenter},
                                             {"UpperRight", TextAnchor::UpperRight},
                                             {"MiddleLeft", TextAnchor::MiddleLeft},
                                             {"MiddleCenter", TextAnchor::MiddleCenter},
                                             {"MiddleRight", TextAnchor::MiddleRight},
                                             {"LowerLeft", TextAnchor::LowerLeft},
                                             {"LowerCenter", TextAnchor::LowerCenter},
                                             {"LowerRight", TextAnchor::LowerRight}});
    r.enumeration<InputContentType>("InputContentType", {{"Standard", InputContentType::Standard},
                                                         {"IntegerNumber", InputContentType::IntegerNumber}});

    r.component<Canvas>("Canvas")
        .field<&Canvas::referenceResolution>("referenceResolution")
        .field<&Canvas::matchWidthOrHeight>("matchWidthOrHeight")
        .field<&Canvas::sortOrder>("sortOrder");
    r.component<RectTransform>("RectTransform")
        .field<&RectTransform::anchorMin>("anchorMin")
        .field<&RectTransform::anchorMax>("anchorMax")
        .field<&RectTransform::anchoredPosition>("anchoredPosition")
        .field<&RectTransform::sizeDelta>("sizeDelta")
        .field<&RectTransform::pivot>("pivot");
    r.component<Image>("Image")
        .field<&Image::color>("color")
        .field<&Image::cornerRadius>("cornerRadius")
        .field<&Image::raycastTarget>("raycastTarget");
    r.component<Text>("Text")
        .field<&Text::text_>("text")
        .field<&Text::fontSize>("fontSize")
        .field<&Text::color>("color")
        .field<&Text::alignment>("alignment")
        .field<&Text::wrap>("wrap")
        .method<&Text::setText>("SetText");
    r.component<Button>("Button")
        .field<&Button::interactable>("interactable")
        .field<&Button::onClick>("onClick")
        .method<&Button::setInteractable>("SetInteractable");
    r.component<Slider>("Slider")
        .field<&Slider::minValue_>("minValue")
        .field<&Slider::maxValue_>("maxValue")
        .field<&Slider::value_>("value")
        .field<&Slider::wholeNumbers_>("wholeNumbers")
        .field<&Slider::interactable>("interactable")
        .field<&Slider::onValueChanged>("onValueChanged")
        .field<&Slider::backgroundColor>("backgroundColor")
        .field<&Slider::fillColor>("fillColor")
        .field<&Slider::handleColor>("handleColor")
        .method<&Slider::setValue>("SetValue")
        .method<&Slider::setMinValue>("SetMinValue")
        .method<&Slider::setMaxValue>("SetMaxValue");
    r.component<InputField>("InputField")
        .field<&InputField::text_>("text")
        .field<&InputField::contentType_>("contentType")
        .field<&InputField::characterLimit_>("characterLimit")
        .field<&InputField::placeholder>("placeholder")
        .field<&InputField::fontSize>("fontSize")
        .field<&InputField::textColor>("textColor")
        .field<&InputField::backgroundColor>("backgroundColor")
        .field<&InputField::cornerRadius>("cornerRadius")
        .field<&InputField::interactable>("interactable")
        .field<&InputField::onValueChanged>("onValueChanged")
        .field<&InputField::onEndEdit>("onEndEdit")
        .method<&InputField::setText>("SetText");
}

}  // namespace engine
