#pragma once
// Names the children of an object from a pattern in which "%d" stands for the child's 1-based
// position, padded to a minimum width.

#include <string>

#include "platform/core/component.h"
#include "platform/data/declare.h"

class ChildRename : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ChildRename>& type);

    DECLARED_NESTED_ENUM(ChildRename, Zeros, Non_Zero = 0, One_Zero = 1, Two_Zero = 2);

    std::string Name = "Level %d";
    Zeros zeros = Zeros::Non_Zero;  // Non_Zero: plain; One_Zero: at least 2 digits; Two_Zero: 3

    // Renames the children now, in child order; bindable.
    void RenameAll();

private:
    std::string s;  // the name built last
};
