#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeBase.h"

namespace Tarvix::PassiveUpgrade::View {

// One line of the shop's attribute summary: the name, then the flat bonus bought so far, then the percentage.
struct TextPerAttribute {
    std::string attributeName;
    std::vector<std::shared_ptr<Model::PassiveUpgradeBase>> attributeValueGroup;
    std::vector<std::shared_ptr<Model::PassiveUpgradeBase>> attributePercentageGroup;
    // The object that carries the line's text widget.
    engine::core::Ref<engine::core::GameObject> text;

    // "Attack ( +12 +5% )"; "Attack ( )" with both lists empty.
    std::string Line() const;
    // A sum as the summary writes it: at most two decimals, no trailing zeros.
    static std::string FormatNumber(float value);
};

}  // namespace Tarvix::PassiveUpgrade::View
