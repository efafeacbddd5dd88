// Registers every game component and data-asset type with the engine's type registry.
