#pragma once

namespace Tarvix::Game::Model {

// The stage that has just ended and the gold it pays.
class EndGameModel {
public:
    int Stage = 0;

    // destroyedSegments × Stage; a product beyond the 32-bit range is held at its end instead of wrapping
    // round to a negative payment.
    int CalculateRewards(int destroyedSegments) const;
};

}  // namespace Tarvix::Game::Model
