#pragma once

#include <memory>
#include <string>
#include <typeinfo>

// Debug and sanitizer builds check every handle that is followed and keep enough of a freed object to name
// it; release builds keep the bare pointer test.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define ENGINE_CHECKED_HANDLES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_CHECKED_HANDLES 1
#endif
#endif
#ifndef ENGINE_CHECKED_HANDLES
#define ENGINE_CHECKED_HANDLES 0
#endif

namespace engine::core {

class Object;

// Shared between an object and every handle to it. The object clears `object` when it is freed,
// so a stale handle is detected instead of followed.
struct Lifeline {
    Object* object = nullptr;
#if ENGINE_CHECKED_HANDLES
    // The object's most-derived type, as a handle last saw it alive.
    const std::type_info* type = nullptr;
    // A component's game object: the component goes by its object's name.
    std::shared_ptr<Lifeline> owner;
    // The object's own name, kept when it is freed.
    std::string name;

    // The name a report gives the object, alive or freed.
    std::string Name() const;
#endif
};

// Stops the program: a handle whose target is gone (or was never set) has been followed. Names the object
// and its type when the handle ever saw it alive.
[[noreturn]] void FollowedEmptyHandle(const Lifeline* life, const std::type_info& handleType);

}  // namespace engine::core
