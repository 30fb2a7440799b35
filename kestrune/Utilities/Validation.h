#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/TypeName.h"

namespace Kestrune::Utilities {

// Argument checks of the reusable modules. They raise; they never log.
class Validation {
public:
    template <typename T>
    static void ValidateNotNull(const T* obj) {
        if (obj == nullptr) throw std::runtime_error("Object of type " + engine::core::TypeName<T>() + " is null");
    }

    static void ValidateGreaterThanZero(int value, const std::string& variableName) {
        if (value <= 0) throw std::runtime_error(variableName + " must be greater than 0");
    }
};

}  // namespace Kestrune::Utilities
