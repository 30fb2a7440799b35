/*
 * Turns a card's bonus into the short number shown to the player and counts a purchase on the
 * card.
 */
#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeBase.h"

#include <cstdio>

namespace Tarvix::PassiveUpgrade::Model {

std::string PassiveUpgradeBase::FormattedAttributeValue() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(AttributeValueBase100()));
    std::string formatted = text;
    if (formatted.find('.') != std::string::npos) {
        // The decimal point stops the trim, so "10.00" ends as "10" and not as "1".
        formatted.erase(formatted.find_last_not_of('0') + 1);
        if (formatted.back() == '.') formatted.pop_back();
    }
    return formatted == "-0" ? "0" : formatted;
}

void PassiveUpgradeBase::UseUpgrade(std::int32_t stage) {
    cardLevel += 1;
    purchaseStage = stage;
}

}  // namespace Tarvix::PassiveUpgrade::Model
