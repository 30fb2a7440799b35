#pragma once

namespace Tarvix::Accessibility::Enum {

// A segment's defence as a palette colours it; None is a segment without one.
enum class DefenceKind { None, Reduction, Dodge, Regeneration, Shield };

}  // namespace Tarvix::Accessibility::Enum
