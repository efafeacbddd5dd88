#pragma once
// Marks a tutorial level's objects for authors; it has no fields and does nothing.

#include "platform/core/component.h"
#include "platform/data/declare.h"

class Tutorial : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<Tutorial>& type);
};
