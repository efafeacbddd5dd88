#pragma once
// Identifiers of the setting panels. Panels and their buttons are matched by the name of the
// value ("Camera", "Control", ...), never by its number.

#include <string>

#include "platform/data/declare.h"

DECLARED_ENUM(PanelIDs, Camera = 0, Control = 1, Default1 = 2, Default2 = 3, Default3 = 4, Default4 = 5,
              Default5 = 6, );

// The value's name; a number outside the enumeration reads as its decimal digits.
std::string PanelName(PanelIDs id);
