/*
 * Tests the palette checks on one palette of four entries: which characters may serve as cues,
 * which letter or shape repeats, and which two colours come too close under normal or deficient
 * vision. A found pair is named by its places in the list, so the order in RED_GREEN matters: red
 * is entry 1 and green entry 2. Tests that need other entries change a copy.
 */
#include "tarvix/Accessibility/Model/PaletteCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Tarvix::Accessibility::Model {
namespace {

using engine::math::Color;
using Enum::CueShape;
using Kestrune::Utilities::ColorVision;
using Vision = ColorVision::Vision;

PaletteEntry Entry(Color color, char letter, CueShape shape) { return PaletteEntry{color, letter, shape}; }

// Red and green that only the red-green deficiencies confuse, with two colours far from both.
const Color RED = Color::FromBytes(0xD0, 0x33, 0x2A);
const Color GREEN = Color::FromBytes(0x5E, 0x8C, 0x00);
// Must stay below RED and GREEN, because constants of one file are initialised in order and this
// list copies both.
const std::vector<PaletteEntry> RED_GREEN = {Entry(Color::FromBytes(0xFF, 0xE6, 0x3C), '!', CueShape::Star),
                                             Entry(RED, '-', CueShape::Circle), Entry(GREEN, '+', CueShape::Plus),
                                             Entry(Color::FromBytes(0x1A, 0x5A, 0x9C), 'X', CueShape::Cross)};

TEST(PaletteCheckCue, AcceptsCapitalsAndMarksThatDoNotReadAsDigits) {
    for (char c : std::string("ACDEFHJKLMNPRTUVWXY+-!?*")) EXPECT_TRUE(PaletteCheck::IsCueCharacter(c)) << c;
    // The refused capitals resemble digits, such as O and 0, S and 5 or B and 8.
    for (char c : std::string("BGIOQSZ0123456789a .#")) EXPECT_FALSE(PaletteCheck::IsCueCharacter(c)) << c;
    // Checked apart, since a string made from a literal would end before the zero character.
    EXPECT_FALSE(PaletteCheck::IsCueCharacter('\0'));
}

TEST(PaletteCheckCue, FindsTheFirstRepeatedLetterAndShape) {
    std::vector<PaletteEntry> entries = RED_GREEN;
    EXPECT_FALSE(PaletteCheck::RepeatedLetter(entries));
    EXPECT_FALSE(PaletteCheck::RepeatedShape(entries));

    // The letters now read ! - ! -, so two pairs repeat. The pair 0 and 2 has to win over 1 and 3.
    entries[3].letter = '-';
    entries[2].letter = '!';
    auto letter = PaletteCheck::RepeatedLetter(entries);
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->first, 0U);
    EXPECT_EQ(letter->second, 2U);

    // Only entries 1 and 3 share a shape; the letters that still repeat must not count here.
    entries[3].shape = CueShape::Circle;
    auto shape = PaletteCheck::RepeatedShape(entries);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->first, 1U);
    EXPECT_EQ(shape->second, 3U);
}

TEST(PaletteCheckContrast, FindsTheClosestPairUnderEachVision) {
    PaletteCheck::TooClose normal = PaletteCheck::Closest(RED_GREEN, Vision::Normal);
    EXPECT_GT(normal.difference, PaletteCheck::MIN_DIFFERENCE);
    PaletteCheck::TooClose deutan = PaletteCheck::Closest(RED_GREEN, Vision::Deuteranopia);
    EXPECT_EQ(deutan.first, 1U);
    EXPECT_EQ(deutan.second, 2U);
    EXPECT_EQ(deutan.vision, Vision::Deuteranopia);
    // Ties the reported number to the red and green themselves, so a right pair with another
    // pair's difference would fail.
    EXPECT_DOUBLE_EQ(deutan.difference, ColorVision::Difference(RED, GREEN, Vision::Deuteranopia));
    EXPECT_LT(deutan.difference, 5.0);
}

TEST(PaletteCheckContrast, ReportsTheFirstVisionThatBringsTwoEntriesTooClose) {
    constexpr std::array<Vision, 1> NORMAL = {Vision::Normal};
    // The same palette passes when normal vision is the only one asked about.
    EXPECT_FALSE(PaletteCheck::FirstTooClose(RED_GREEN, NORMAL));
    // Protanopia keeps this red and green just apart; deuteranopia, next in order, does not.
    EXPECT_GE(PaletteCheck::Closest(RED_GREEN, Vision::Protanopia).difference, PaletteCheck::MIN_DIFFERENCE);
    auto close = PaletteCheck::FirstTooClose(RED_GREEN, ColorVision::ALL_VISIONS);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->vision, Vision::Deuteranopia);
    EXPECT_EQ(close->second, 2U);

    std::vector<PaletteEntry> twins = RED_GREEN;
    // A green channel moved by 0.02, about 5 of 255 steps, makes entry 3 almost the red of entry
    // 1. That is too close even for normal vision, which must be reported before the red-green
    // pair of deuteranopia.
    twins[3].color = Color(RED.r, RED.g + 0.02f, RED.b);
    close = PaletteCheck::FirstTooClose(twins, ColorVision::ALL_VISIONS);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->vision, Vision::Normal);
    EXPECT_EQ(close->first, 1U);
    EXPECT_EQ(close->second, 3U);
}

}  // namespace
}  // namespace Tarvix::Accessibility::Model
