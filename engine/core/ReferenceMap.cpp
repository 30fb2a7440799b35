/*
 * Checks a finished copy by walking the handles noted while it was made and logging those whose
 * target is still a key of the template-to-copy map.
 */
#include "engine/core/ReferenceMap.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine::core {

namespace {
// A component goes by its object's name.
const std::string& NameOf(const Object& o) {
    if (const auto* c = dynamic_cast<const Component*>(&o)) return c->name();
    return o.name();
}
}  // namespace

int ReferenceMap::ReportHandlesIntoOriginal(const Object& copyRoot) {
    int left = 0;
    watch_.ForEach([&](const Object* holder, const Object* target) {
        // Empty handles pass, and so do handles to objects outside the template, which have no
        // copy to point at.
        if (target == nullptr || Find(target) == nullptr) return;
        ++left;
        std::string holderText =
            holder != nullptr ? fmt::format("{} on '{}'", DemangledName(typeid(*holder)), NameOf(*holder)) : "A handle";
        Log::Error("Copy '{}': {} still points at '{}' ({}) in the template; remap it in RemapReferences.",
                   NameOf(copyRoot), holderText, NameOf(*target), DemangledName(typeid(*target)));
    });
    // Closed after the walk, which reads the noted handles.
    watch_.Close();
    return left;
}

}  // namespace engine::core
