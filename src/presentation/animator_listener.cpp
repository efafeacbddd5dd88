#include "presentation/animator_listener.h"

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
    return std::monostate{};
}
