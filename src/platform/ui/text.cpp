#include "platform/ui/text.h"

#include "platform/data/reflect.h"

namespace engine {

void Text::Declare(TypeBuilder<Text>& type) {
    type.name("Text")
        .FIELD_AS(text_, "text")
        .FIELD(fontSize)
        .FIELD(color)
        .FIELD(alignment)
        .FIELD(wrap)
        .METHOD_AS(setText, "SetText");
}

}  // namespace engine
