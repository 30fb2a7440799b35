#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "kestrune/CardSelection/Interface/ICardContent.h"

namespace Tarvix::Player::Attributes::Model {

// An in-run attribute card: a base value and, per level, the total bonus at that level (not an
// increment). The level is run-time state of the shared asset, raised by cards, reset at every stage
// start and never saved.
class AttributeBase : public Kestrune::CardSelection::Interface::ICardContent {
public:
    engine::ui::Sprite sprite;
    std::string attributeName;
    std::string description;
    // Entry i is the bonus at level i + 1.
    std::vector<float> attributeValues;
    float baseValue = 0.0f;

    const engine::ui::Sprite& Sprite() const override { return sprite; }
    const std::string& Title() const override { return attributeName; }
    const std::string& Description() const override { return description; }
    std::int32_t Level() const override { return level; }
    bool IsMaxLevel() const override { return level >= static_cast<std::int32_t>(attributeValues.size()); }

    void ResetLevel() { level = 0; }
    // baseValue at level 0, else baseValue plus the bonus of the level (the last one should the list
    // have become shorter than the level).
    float GetValue() const;
    // One level up, unless at the maximum.
    void LevelUp();

private:
    std::int32_t level = 0;
};

}  // namespace Tarvix::Player::Attributes::Model
