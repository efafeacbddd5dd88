/*
 * Turns the authored message's type tag into the one value that is sent with it, and registers the
 * message's fields by name.
 */
#include "presentation/animator_listener.h"

#include "platform/data/reflect.h"

engine::MessageArg MesssageItem::value() const {
    switch (typeM) {
        case TypeMessage::Bool:
            return boolValue;
        case TypeMessage::Int:
            return intValue;
        case TypeMessage::Float:
            return floatValue;
        case TypeMessage::String:
            return stringValue;
        case TypeMessage::Void:
            break;
    }
    // Reached for Void, and also for a typeM outside the listed values, so the receiver gets an
    // argument that holds nothing.
    return std::monostate{};
}

void MesssageItem::Declare(engine::TypeBuilder<MesssageItem>& type) {
    type.name("MesssageItem")
        .FIELD(message)
        .FIELD(typeM)
        .FIELD(boolValue)
        .FIELD(intValue)
        .FIELD(floatValue)
        .FIELD(stringValue)
        .FIELD(time)
        .FIELD(sent)
        .FIELD(Active);
}
