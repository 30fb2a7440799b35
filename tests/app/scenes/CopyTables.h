#pragma once

// The copy tables of the game's components, each in the test of its own part, for a table of the whole game.
#include <vector>

#include "tests/engine/core/CopyCases.h"

namespace Tarvix::App::Test {

// The road, the serpent, its views, the floating texts and bars, the sound, the cameras and the experience bar.
std::vector<engine::core::test::CopyCase> GameCopyCases();
// Damage effects, pools, projectiles and the player character.
std::vector<engine::core::test::CopyCase> CombatCopyCases();
// Saving, sign-in, connection, economy, ads, the shell's screens and the upgrade shop.
std::vector<engine::core::test::CopyCase> ShellCopyCases();

}  // namespace Tarvix::App::Test
