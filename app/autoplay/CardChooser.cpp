/*
 * Picks a card from a hand by policy. Choose handles the first and random policies directly, and
 * for the best policy scores each card with DamageScore and keeps the highest. HasSkillCard is a
 * separate test that the caller uses to decide on a reroll before choosing.
 */
#include "app/autoplay/CardChooser.h"

#include "tarvix/Player/Skill/Model/SkillBase.h"

namespace Tarvix::App {

int CardChooser::DamageScore(const ICardContent& card, const Player::Attributes::Model::TemporaryAttributes* attributes) {
    // Tested first, so even a skill scores nothing once it can't be raised.
    if (card.IsMaxLevel()) return 0;
    if (dynamic_cast<const Player::Skill::Model::SkillBase*>(&card) != nullptr)
        return card.Level() == 0 ? 100 : 50 + card.Level();
    if (attributes != nullptr) {
        // Attribute cards are recognised by address, so `attributes` must be the object whose
        // cards are in the hand.
        if (&card == attributes->attackSpeed.get()) return 30;
        if (&card == attributes->criticalDamage.get()) return 20;
        if (&card == attributes->criticalRate.get()) return 10;
    }
    return 1;
}

bool CardChooser::HasSkillCard(const std::vector<ICardContent*>& shown) {
    for (const ICardContent* card : shown)
        if (card != nullptr && dynamic_cast<const Player::Skill::Model::SkillBase*>(card) != nullptr && !card->IsMaxLevel())
            return true;
    return false;
}

int CardChooser::Choose(const std::vector<ICardContent*>& shown,
                        const Player::Attributes::Model::TemporaryAttributes* attributes) {
    if (shown.empty()) return -1;
    switch (policy_) {
        case CardPolicy::First:
            return 0;
        case CardPolicy::Random:
            // Both bounds are inclusive; the empty check above keeps size() - 1 from wrapping
            // round.
            return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(random_));
        case CardPolicy::Best:
            break;
    }
    int best = 0, bestScore = -1;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A null entry ties with the starting score and is never taken over a real card, while a
        // maxed card at 0 still is. If all are null, index 0 comes back.
        const int score = shown[i] ? DamageScore(*shown[i], attributes) : -1;
        // The first of equals, so the choice does not depend on anything but the hand.
        if (score > bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace Tarvix::App
