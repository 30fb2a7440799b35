#pragma once

namespace engine::physics {

// Whether a query (ray cast, overlap) reports trigger colliders: as the world's `queriesHitTriggers`
// setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine::physics
