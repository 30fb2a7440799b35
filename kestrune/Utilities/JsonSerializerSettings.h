#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kestrune/Utilities/ObjectCreationHandling.h"

namespace Kestrune::Utilities {

class EngineObjectContractResolver;

// The serializer settings of one call. Without a resolver every member is read with objectCreationHandling;
// without an error handler a failure ends the call with an exception.
struct JsonSerializerSettings {
    using ErrorHandler = std::function<void(const std::string& member, const std::string& message)>;

    std::shared_ptr<const EngineObjectContractResolver> contractResolver;
    ObjectCreationHandling objectCreationHandling = ObjectCreationHandling::Auto;
    ErrorHandler error;
};

}  // namespace Kestrune::Utilities
