#pragma once
// Marks a tutorial level's objects for authors; it has no fields and does nothing.

#include "platform/core/component.h"

class Tutorial : public engine::Script {};
