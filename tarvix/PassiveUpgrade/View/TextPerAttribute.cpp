/*
 * Builds one summary line from the cards' current levels.
 */
#include "tarvix/PassiveUpgrade/View/TextPerAttribute.h"

#include <cstdio>

namespace Tarvix::PassiveUpgrade::View {

std::string TextPerAttribute::FormatNumber(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string TextPerAttribute::Line() const {
    std::string line = attributeName + " (";
    // The list being filled decides, not its sum: cards still at level 0 show as "+0".
    if (!attributeValueGroup.empty()) {
        float sum = 0.0f;
        for (const auto& card : attributeValueGroup)
            if (card) sum += card->attributeValue * static_cast<float>(card->cardLevel);
        line = line + " +" + FormatNumber(sum);
    }
    if (!attributePercentageGroup.empty()) {
        float sum = 0.0f;
        // Each card is scaled to percent before it is added: 0.05 at level 3 adds 15 and reads
        // "+15%".
        for (const auto& card : attributePercentageGroup)
            if (card) sum += card->AttributeValueBase100() * static_cast<float>(card->cardLevel);
        // The sign follows the number directly, after FormatNumber has trimmed it: 7.50 becomes
        // "7.5%".
        line = line + " +" + FormatNumber(sum) + "%";
    }
    return line + " )";
}

}  // namespace Tarvix::PassiveUpgrade::View
