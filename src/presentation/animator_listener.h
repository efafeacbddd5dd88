#pragma once
// What an animation-state behaviour delivers to the components of the animated object: the
// interface they may implement, and one authored message with its value.

#include <string>

#include "platform/core/world.h"
#include "platform/data/declare.h"

class IAnimatorListener {
public:
    virtual ~IAnimatorListener() = default;
    // `value` holds a bool, int, float or string, or nothing for a message without a value.
    virtual void OnAnimatorBehaviourMessage(const std::string& message, const engine::MessageArg& value) = 0;
};

DECLARED_ENUM(TypeMessage, Bool = 0, Int = 1, Float = 2, String = 3, Void = 4);

struct MesssageItem {
    std::string message;  // the operation or message to deliver
    TypeMessage typeM = TypeMessage::Bool;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
    float time = 0.f;   // timed messages: the point in the state's loop, 0 to 1
    bool sent = false;  // timed messages: delivered during the current stay in the state
    bool Active = true;

    // The value chosen by typeM (nothing for Void).
    engine::MessageArg value() const;
    static void Declare(engine::TypeBuilder<MesssageItem>& type);
};
