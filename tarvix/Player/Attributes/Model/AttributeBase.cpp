/*
 * Turns a card's level into its value and stops levelling at the table's size.
 */
#include "tarvix/Player/Attributes/Model/AttributeBase.h"

#include <algorithm>

namespace Tarvix::Player::Attributes::Model {

float AttributeBase::GetValue() const {
    if (level <= 0 || attributeValues.empty()) return baseValue;
    // At level 3 with two entries, index 2 is capped to 1.
    std::size_t index = std::min(static_cast<std::size_t>(level - 1), attributeValues.size() - 1);
    return baseValue + attributeValues[index];
}

void AttributeBase::LevelUp() {
    if (level < static_cast<std::int32_t>(attributeValues.size())) level += 1;
}

}  // namespace Tarvix::Player::Attributes::Model
