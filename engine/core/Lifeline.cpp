/*
 * Turns the following of an empty handle into a logged error and an abort, naming the target as
 * closely as the build's lifeline data allows.
 */
#include "engine/core/Lifeline.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine::core {

#if ENGINE_CHECKED_HANDLES
std::string Lifeline::Name() const {
    if (owner) return owner->object != nullptr ? owner->object->name() : owner->name;
    return object != nullptr ? object->name() : name;
}
#endif

void FollowedEmptyHandle(const Lifeline* life, const std::type_info& handleType) {
    std::string message;
#if ENGINE_CHECKED_HANDLES
    if (life != nullptr) {
        const std::type_info& type = life->type != nullptr ? *life->type : handleType;
        message = fmt::format("Followed a handle to '{}' ({}) after it was destroyed.", life->Name(),
                              DemangledName(type));
    }
#endif
    // Still empty when handles are unchecked or there is no lifeline; only the handle's type can
    // be named then.
    if (message.empty())
        message = life != nullptr ? fmt::format("Followed a handle to a {} after it was destroyed.", DemangledName(handleType))
                                  : fmt::format("Followed an empty handle to a {}.", DemangledName(handleType));
    Log::Error("{}", message);
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::core
