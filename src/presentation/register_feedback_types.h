#pragma once
// Declares the components that show the player what to do and answer what they did (the
// tutorial's gesture, hit feedback, count badges) to the type registry.
void RegisterFeedbackTypes();
