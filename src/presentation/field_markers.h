#pragma once
// Editor markers on authored fields. The running game ignores them; editor tooling reads them.

// Shows a field in the editor without letting it be edited.
struct ReadOnlyAttribute {};

// Shows a string field as a choice among the project's tags.
struct TagAttribute {
    bool UseDefaultTagFieldDrawer = false;
};
