#pragma once
// What a header needs to declare a type's authored fields, bindable methods and enums, without
// the registry's templates (those are in reflect.h, included by the .cpp that defines Declare).
//
// A type that data can name declares itself in its class:
//
//   class Gate : public engine::Script {
//   public:
//       DECLARED_NESTED_ENUM(Gate, Type, Positive, Negative, Multiply);
//       int Quantity = 0;
//       Type type = Type::Positive;
//       void GateTrigger();
//       static void Declare(engine::TypeBuilder<Gate>& type);  // defined in gate.cpp
//   };
//
// and its folder's registration lists it (see reflect.h).

namespace engine {

template <class T>
class TypeBuilder;

// The names of an enum declared with one of the macros below: `values` is the enumerator list as
// written ("Positive, Negative = 3, Multiply"), read by the type registry when a field of the
// enum is declared. `flags`: the enumerators are single bits, and data names a value by its set
// flags ("X, Z"), "Nothing" when none is set.
struct EnumDeclaration {
    const char* name;
    const char* values;
    bool flags;
};

}  // namespace engine

// An enum at namespace scope whose names data uses; data calls the enum `Name`. Enumerators may
// be given integer literals (`Angry = 3`); the rest count on from the one before.
#define DECLARED_ENUM(Name, ...)                           \
    enum class Name : int { __VA_ARGS__ };                 \
    constexpr engine::EnumDeclaration DeclaredEnum(Name) { \
        return {#Name, #__VA_ARGS__, false};               \
    }                                                      \
    static_assert(true)

// An enum inside class `Owner`; data calls it `Owner.Name`.
#define DECLARED_NESTED_ENUM(Owner, Name, ...)                    \
    enum class Name : int { __VA_ARGS__ };                        \
    friend constexpr engine::EnumDeclaration DeclaredEnum(Name) { \
        return {#Owner "." #Name, #__VA_ARGS__, false};           \
    }                                                             \
    static_assert(true)

// A flags enum inside a class (each enumerator one bit); data calls it `Name`.
#define DECLARED_NESTED_FLAGS(Name, ...)                          \
    enum class Name : int { __VA_ARGS__ };                        \
    friend constexpr engine::EnumDeclaration DeclaredEnum(Name) { \
        return {#Name, #__VA_ARGS__, true};                       \
    }                                                             \
    static_assert(true)
