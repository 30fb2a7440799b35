/*
 * Marks every palette entry with a letter and checks that lookups by kind and by group return the
 * entry at the expected place.
 */
#include "tarvix/Accessibility/Model/Palette.h"

#include <gtest/gtest.h>

namespace Tarvix::Accessibility::Model {
namespace {

TEST(Palette, HandsOutEachEntryByItsKindAndEachGroupInOrder) {
    Palette::DamageTypes damage{};
    Palette::Defences defences{};
    Palette::FloatingNumbers numbers{};
    // A letter tells both the group and the place in it: damage types count from A, defences from
    // K and floating numbers from T. Shield must give O, which is K plus 4, so it has to be the
    // fifth defence; reordering a kind breaks these checks.
    for (std::size_t i = 0; i < damage.size(); ++i) damage[i].letter = static_cast<char>('A' + i);
    for (std::size_t i = 0; i < defences.size(); ++i) defences[i].letter = static_cast<char>('K' + i);
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i].letter = static_cast<char>('T' + i);
    const Palette palette(damage, defences, numbers);

    EXPECT_EQ(palette.DamageType(Enum::DamageKind::Attack).letter, 'A');
    EXPECT_EQ(palette.DamageType(Enum::DamageKind::Wind).letter, 'G');
    EXPECT_EQ(palette.Defence(Enum::DefenceKind::None).letter, 'K');
    EXPECT_EQ(palette.Defence(Enum::DefenceKind::Shield).letter, 'O');
    EXPECT_EQ(palette.FloatingNumber(Enum::FloatingNumberKind::NormalHit).letter, 'T');
    EXPECT_EQ(palette.FloatingNumber(Enum::FloatingNumberKind::Miss).letter, 'W');
    EXPECT_EQ(palette.Group(Enum::PaletteGroup::DamageTypes).size(), 7U);
    // Place 3 counted from K is N, and place 2 counted from T is V.
    EXPECT_EQ(palette.Group(Enum::PaletteGroup::Defences)[3].letter, 'N');
    EXPECT_EQ(palette.Group(Enum::PaletteGroup::FloatingNumbers)[2].letter, 'V');
}

}  // namespace
}  // namespace Tarvix::Accessibility::Model
