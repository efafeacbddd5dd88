#pragma once
// A receiver of event-channel raises. Its OnEventRaisedCallback is bound in data into the
// response of a listener or trigger entry; no code calls it directly.

#include "platform/data/payload.h"

class IGenericCallback {
public:
    virtual ~IGenericCallback() = default;
    // `param` belongs to the raiser; read it, never keep it.
    virtual void OnEventRaisedCallback(const engine::ObjectArray& param) = 0;

protected:
    IGenericCallback() = default;
    IGenericCallback(const IGenericCallback&) = default;
    IGenericCallback& operator=(const IGenericCallback&) = default;
};
