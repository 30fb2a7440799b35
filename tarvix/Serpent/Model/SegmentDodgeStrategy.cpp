/*
 * Turns a hit into 0 damage or returns it unchanged, and keeps no state between hits, so the plain
 * copy made by Clone is enough.
 */
#include "tarvix/Serpent/Model/SegmentDodgeStrategy.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Tarvix::Serpent::Model {

int SegmentDodgeStrategy::ProcessDamage(int damage, engine::core::Transform& hitBodyPart) {
    if (engine::core::Random::value() < dodgeChance) {
        ShowText(DODGE_TEXT, hitBodyPart, dodgeColor);
        return 0;
    }
    return damage;
}

}  // namespace Tarvix::Serpent::Model
