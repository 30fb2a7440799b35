#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::core {

// The scene-wide managers of one world, at most one per type. Held weakly: a manager whose object has
// been freed reads as none.
class SingletonRegistry {
public:
    template <typename T>
    T* Find() const {
        auto it = entries_.find(std::type_index(typeid(T)));
        return it == entries_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Replaces whatever was registered for T.
    template <typename T>
    void Register(T& instance) {
        entries_[std::type_index(typeid(T))] = Ref<Object>(static_cast<Object*>(&instance));
    }

private:
    std::unordered_map<std::type_index, Ref<Object>> entries_;
};

}  // namespace engine::core
