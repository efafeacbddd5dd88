#include "platform/ui/register_types.h"

#include "platform/data/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry::get().declare<Button, Canvas, Image, InputField, RectTransform, Slider, Text>();
}

}  // namespace engine
