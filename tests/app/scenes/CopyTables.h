#pragma once

// The copy tables of the game's components, each in the test of its own part, for a table of the whole game.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/core/CopyCases.h"

namespace Tarvix::App::Test {

// The road, the serpent, its views, the floating texts and bars, the sound, the cameras and the experience bar.
std::vector<engine::core::test::CopyCase> GameCopyCases();
// Damage effects, pools, projectiles and the player character.
std::vector<engine::core::test::CopyCase> CombatCopyCases();
// Saving, sign-in, connection, economy, ads, the shell's screens and the upgrade shop.
std::vector<engine::core::test::CopyCase> ShellCopyCases();

// A row's name as a test name: its component's name with every character but letters and digits as '_'.
inline std::string CopyCaseName(const testing::TestParamInfo<engine::core::test::CopyCase>& info) {
    std::string name;
    for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

}  // namespace Tarvix::App::Test
