#pragma once

#include "engine/core/GameObject.h"

namespace Kestrune::Utilities {

class EngineExtensions {
public:
    // The component of kind T on the object, attached first when there is none.
    template <typename T>
    static T& GetOrAddComponent(engine::core::GameObject& gameObject) {
        if (T* existing = gameObject.GetComponent<T>()) return *existing;
        return gameObject.AddComponent<T>();
    }
};

}  // namespace Kestrune::Utilities
