#pragma once

namespace Kestrune::Utilities {

// What reading does with an object or list already in a member: Replace builds a new one from the text; Reuse
// fills the one there; Auto (the serializer's default) fills objects in place and appends to lists.
enum class ObjectCreationHandling { Auto, Reuse, Replace };

}  // namespace Kestrune::Utilities
