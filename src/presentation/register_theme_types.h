#pragma once
// Declares the theme manager, fog settings and environment switching to the type registry.
void RegisterThemeTypes();
