#pragma once
// Declares this folder's game components, data assets and records to the type registry.
void RegisterPresentationTypes();
