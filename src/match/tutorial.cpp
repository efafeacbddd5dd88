#include "match/tutorial.h"

#include "platform/data/reflect.h"

void Tutorial::Declare(engine::TypeBuilder<Tutorial>& type) {
    type.name("Tutorial");
}
