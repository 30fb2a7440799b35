#pragma once

namespace Tarvix::Accessibility::Enum {

// The floating texts over a hit: a normal hit "-N", a critical hit "-N" in the critical style, a
// regeneration heal "+N" and a dodge "MISS!".
enum class FloatingNumberKind { NormalHit, CriticalHit, Heal, Miss };

}  // namespace Tarvix::Accessibility::Enum
