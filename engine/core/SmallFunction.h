#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::core {

template <typename Signature, std::size_t Room = 48>
class SmallFunction;

// A copyable callable like std::function that keeps callables of up to `Room` bytes inside itself
// instead of on the heap: lambdas holding a few handles and values, which std::function would place on
// the heap as soon as they are larger than two pointers or hold a handle. Larger ones still go to the
// heap. Empty when default-made, made from nullptr, from a null function pointer or an empty
// std::function; calling an empty one is an error as with std::function.
template <typename R, typename... Args, std::size_t Room>
class SmallFunction<R(Args...), Room> {
public:
    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}

    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    SmallFunction(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value) {
            if (!f) return;
        }
        if constexpr (Inline<D>()) {
            ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
        } else {
            *reinterpret_cast<D**>(room_) = new D(std::forward<F>(f));
        }
        ops_ = &OpsFor<D>::ops;
    }

    SmallFunction(const SmallFunction& other) {
        if (other.ops_ == nullptr) return;
        other.ops_->copy(other.room_, room_);
        ops_ = other.ops_;
    }
    SmallFunction(SmallFunction&& other) noexcept { TakeFrom(other); }
    SmallFunction& operator=(const SmallFunction& other) {
        if (this != &other) Replace(SmallFunction(other));
        return *this;
    }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) Replace(std::move(other));
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    SmallFunction& operator=(F&& f) {
        Replace(SmallFunction(std::forward<F>(f)));
        return *this;
    }
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    R operator()(Args... args) const {
        if (ops_ == nullptr) throw std::bad_function_call();
        return ops_->invoke(room_, std::forward<Args>(args)...);
    }

private:
    template <typename T>
    struct IsStdFunction : std::false_type {};
    template <typename S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Ops {
        R (*invoke)(void* room, Args&&... args);
        void (*copy)(const void* from, void* to);
        // Move-constructs into `to` and destroys what `from` held.
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void* room) noexcept;
    };

    template <typename D>
    static constexpr bool Inline() {
        return sizeof(D) <= Room && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <typename D>
    struct OpsFor {
        static D& Get(void* room) {
            if constexpr (Inline<D>()) return *std::launder(reinterpret_cast<D*>(room));
            else return **reinterpret_cast<D**>(room);
        }
        static const D& Get(const void* room) { return Get(const_cast<void*>(room)); }
        static R Invoke(void* room, Args&&... args) { return std::invoke(Get(room), std::forward<Args>(args)...); }
        static void Copy(const void* from, void* to) {
            if constexpr (Inline<D>()) ::new (to) D(Get(from));
            else *reinterpret_cast<D**>(to) = new D(Get(from));
        }
        static void Move(void* from, void* to) noexcept {
            if constexpr (Inline<D>()) {
                ::new (to) D(std::move(Get(from)));
                Get(from).~D();
            } else {
                *reinterpret_cast<D**>(to) = *reinterpret_cast<D**>(from);
            }
        }
        static void Destroy(void* room) noexcept {
            if constexpr (Inline<D>()) Get(room).~D();
            else delete *reinterpret_cast<D**>(room);
        }
        static constexpr Ops ops{&Invoke, &Copy, &Move, &Destroy};
    };

    void TakeFrom(SmallFunction& other) noexcept {
        if (other.ops_ == nullptr) return;
        other.ops_->move(other.room_, room_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    // The new callable goes in before the old one is destroyed, as std::function does it.
    void Replace(SmallFunction&& fresh) noexcept {
        SmallFunction old(std::move(*this));
        TakeFrom(fresh);
    }
    void Reset() noexcept {
        if (ops_ == nullptr) return;
        const Ops* ops = std::exchange(ops_, nullptr);
        ops->destroy(room_);
    }

    alignas(std::max_align_t) mutable unsigned char room_[Room < sizeof(void*) ? sizeof(void*) : Room];
    const Ops* ops_ = nullptr;
};

}  // namespace engine::core
