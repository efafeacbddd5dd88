#pragma once
// A callable with inline storage: like std::function, but it never allocates. The callable is
// stored in `Capacity` bytes inside the object; one that does not fit fails to compile. 32 bytes
// hold the usual callbacks ([this], [this, x], [this, a, b], plain function pointers). Callables
// must be copyable; copying an InlineFunction copies the stored callable.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 32>
class InlineFunction;

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InlineFunction(F&& f) {
        using D = std::decay_t<F>;
        static_assert(sizeof(D) <= Capacity, "callable too large for InlineFunction: capture less");
        static_assert(alignof(D) <= alignof(std::max_align_t), "callable over-aligned for InlineFunction");
        static_assert(std::is_copy_constructible_v<D>, "InlineFunction needs a copyable callable");
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
        invoke_ = [](void* s, Args... args) -> R {
            return (*static_cast<D*>(s))(std::forward<Args>(args)...);
        };
        if constexpr (!std::is_trivially_copyable_v<D>) manage_ = &manage<D>;
    }

    InlineFunction(const InlineFunction& other) { copyFrom(other); }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            reset();
            copyFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~InlineFunction() { reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }

    // Calls the stored callable; an empty InlineFunction does nothing (and returns R{}).
    R operator()(Args... args) const {
        if (invoke_ == nullptr) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return invoke_(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

    void reset() {
        if (manage_ != nullptr) manage_(Op::Destroy, storage_, nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

private:
    enum class Op { Copy, Destroy };

    template <class D>
    static void manage(Op op, void* self, const void* other) {
        if (op == Op::Copy)
            ::new (self) D(*static_cast<const D*>(other));
        else
            static_cast<D*>(self)->~D();
    }

    void copyFrom(const InlineFunction& other) {
        if (other.manage_ != nullptr)
            other.manage_(Op::Copy, storage_, other.storage_);
        else
            for (size_t i = 0; i < Capacity; ++i) storage_[i] = other.storage_[i];
        invoke_ = other.invoke_;
        manage_ = other.manage_;
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity] = {};
    R (*invoke_)(void*, Args...) = nullptr;
    void (*manage_)(Op, void*, const void*) = nullptr;
};

}  // namespace engine
