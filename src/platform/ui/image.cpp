#include "platform/ui/image.h"

#include "platform/data/reflect.h"

namespace engine {

void Image::Declare(TypeBuilder<Image>& type) {
    type.name("Image").FIELD(color).FIELD(cornerRadius).FIELD(raycastTarget);
}

}  // namespace engine
