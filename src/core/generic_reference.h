#pragma once
// A field that reads and writes either a shared variable or a constant of its own holder.
//
// `GenericReference<>` is the common base of every reference, whatever it holds (the
// non-generic base); `GenericReference<T>` is the field type components declare.

#include <utility>

#include "core/generic_variable.h"
#include "platform/data/asset.h"

template <class T = void>
class GenericReference;

template <>
class GenericReference<void> {
public:
    virtual ~GenericReference() = default;

protected:
    GenericReference() = default;
    GenericReference(const GenericReference&) = default;
    GenericReference& operator=(const GenericReference&) = default;
};

template <class T>
class GenericReference : public GenericReference<> {
public:
    bool UseConstant = true;
    T ConstantValue{};
    engine::AssetRef<GenericVariable<T>> Variable;  // Referenced, not owned.

    // Declared for each held type in core/variables.cpp, as "GenericReference<held>".
    static void Declare(engine::TypeBuilder<GenericReference>& type);

    GenericReference() = default;
    explicit GenericReference(T value) : ConstantValue(std::move(value)) {}

    // With UseConstant off and no Variable (a data mistake) reads yield the zero value of T and
    // writes are dropped.
    T Value() const {
        if (UseConstant) return ConstantValue;
        return Variable ? Variable->Value() : T{};
    }
    void Value(T value) {
        if (UseConstant)
            ConstantValue = std::move(value);
        else if (Variable)
            Variable->Value(std::move(value));
    }
};
