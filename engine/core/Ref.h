#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Lifeline.h"
#include "engine/core/Object.h"

namespace engine::core {

// Weak handle to a scene object or component. Tests false once its target has been freed, so game
// code never follows a stale pointer; it never owns or frees the target.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return life_ && life_->object != nullptr ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? static_cast<const Object*>(target)->lifeline() : nullptr;
    }

    // The same target (two empty handles are equal, whatever they once pointed at).
    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    std::shared_ptr<Lifeline> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine::core
