#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "app/autoplay/AutoplayOptions.h"
#include "kestrune/CardSelection/Interface/ICardContent.h"
#include "tarvix/Player/Attributes/Model/TemporaryAttributes.h"

namespace Tarvix::App {

// The autoplayer's choice among the cards on show. "best" ranks what raises the damage: a skill not yet owned
// (a new source of hits), then a level of an owned skill (the higher it already is, the better: one strong
// skill beats many weak ones), then attack speed, critical damage and critical rate. Its random choices come from
// its own generator, so they never shift the game's draws.
class CardChooser {
public:
    using ICardContent = Kestrune::CardSelection::Interface::ICardContent;

    CardChooser(CardPolicy policy, std::uint32_t seed) : policy_(policy), random_(seed) {}

    // The index into `shown` of the card to take; -1 for an empty hand.
    int Choose(const std::vector<ICardContent*>& shown, const Player::Attributes::Model::TemporaryAttributes* attributes);
    // How much a card raises the damage, by the ranking above; 0 for a card that does nothing for it.
    static int DamageScore(const ICardContent& card, const Player::Attributes::Model::TemporaryAttributes* attributes);
    // Whether a hand holds nothing that adds or raises a skill (worth a reroll).
    static bool HasSkillCard(const std::vector<ICardContent*>& shown);

private:
    CardPolicy policy_;
    std::mt19937 random_;
};

}  // namespace Tarvix::App
