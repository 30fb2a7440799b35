#pragma once

namespace Tarvix::Accessibility::Enum {

// The seven hit types a palette colours, in the order of the damage type strategies.
enum class DamageKind { Attack, Fairy, Fire, Ice, Lightning, Poison, Wind };

}  // namespace Tarvix::Accessibility::Enum
