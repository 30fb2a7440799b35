#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/HandleCopyWatch.h"
#include "engine/core/Lifeline.h"
#include "engine/core/Object.h"

namespace engine::core {

// Weak handle to a scene object or component. Tests false once its target has been freed, so game
// code never follows a stale pointer; it never owns or frees the target. Following one that is empty
// (operator-> or operator*) stops a debug or sanitizer build with the object's name and type; test it
// first (`if (ref)`, `ref.get()`), which stays silent and cheap.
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
    Ref(const Ref& other) : life_(other.life_), ptr_(other.ptr_) { Noted(); }
    Ref(Ref&& other) noexcept : life_(std::move(other.life_)), ptr_(std::exchange(other.ptr_, nullptr)) { Noted(); }
    Ref& operator=(const Ref& other) {
        life_ = other.life_;
        ptr_ = other.ptr_;
        Noted();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            life_ = std::move(other.life_);
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        Noted();
        return *this;
    }
    ~Ref() {
        if (HandleCopyWatch::Active()) HandleCopyWatch::Forget(this);
    }

    T* get() const { return life_ && life_->object != nullptr ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Follow(); }
    T& operator*() const { return *Follow(); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? static_cast<const Object*>(target)->lifeline() : nullptr;
#if ENGINE_CHECKED_HANDLES
        if (target != nullptr) Remember(*target);
#endif
        Noted();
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
    T* Follow() const {
#if ENGINE_CHECKED_HANDLES
        T* target = get();
        if (target == nullptr) FollowedEmptyHandle(life_.get(), typeid(T));
        return target;
#else
        return get();
#endif
    }

#if ENGINE_CHECKED_HANDLES
    // What a report needs once the target has gone: its real type and, for a component, whose name it goes by.
    void Remember(T& target) {
        life_->type = &typeid(target);
        if constexpr (requires(T& t) {
                          t.attached();
                          t.gameObject();
                      }) {
            if (!life_->owner && target.attached())
                life_->owner = static_cast<const Object&>(target.gameObject()).lifeline();
        }
    }
#endif

    void Noted() {
        if (HandleCopyWatch::Active() && ptr_ != nullptr) HandleCopyWatch::Note(this, &ReadTarget);
    }
    // Reads the target as the object its lifeline watches, so it compiles where T is only declared.
    static const Object* ReadTarget(const void* handle) {
        const auto& life = static_cast<const Ref*>(handle)->life_;
        return life ? life->object : nullptr;
    }

    std::shared_ptr<Lifeline> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine::core
