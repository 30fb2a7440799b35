#pragma once

#include <string>

namespace Tarvix::App {

class GameWorld;

// Starts the practice of a road code the way a player would: only from the main menu at rest (the record loaded,
// no loading screen, terms, dialog or settings window over it), where the player would press Play.
class PracticeLaunch {
public:
    // False while the menu is not at rest yet, or when the practice refused to start.
    static bool TryStart(GameWorld& game, const std::string& code);
};

}  // namespace Tarvix::App
