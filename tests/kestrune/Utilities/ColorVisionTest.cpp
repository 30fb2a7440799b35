/*
 * Verifies the colour-vision maths from the bottom up: the CIEDE2000 distance between Lab colours,
 * the conversion from display colours to Lab, and the simulation of each deficiency. The
 * difference tests then measure how far apart two colours look to a given vision. Most checks
 * compare tables of expected numbers within a tolerance, and the names of the visions label the
 * failures.
 */
#include "kestrune/Utilities/ColorVision.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using engine::math::Color;
using Kestrune::Utilities::ColorVision;
using Vision = ColorVision::Vision;

namespace {

// One row of the distance table: two Lab colours and the distance expected between them, in either
// order.
struct LabPair {
    ColorVision::Lab x, y;
    double deltaE;
};

// The test pairs published with Sharma, Wu and Dalal's CIEDE2000 notes: they catch the hue wrap-around,
// the mean-hue rule, the neutral-colour case and the blue rotation term.
const std::vector<LabPair> SHARMA_PAIRS = {
    {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
    {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
    {{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
    {{50.0, -1.1848, -84.8006}, {50.0, 0.0, -82.7485}, 1.0000},
    {{50.0, -0.9009, -85.5211}, {50.0, 0.0, -82.7485}, 1.0000},
    {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {{50.0, -1.0, 2.0}, {50.0, 0.0, 0.0}, 2.3669},
    {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0009}, 7.1792},
    {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0010}, 7.1792},
    {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0011}, 7.2195},
    {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0012}, 7.2195},
    {{50.0, -0.0010, 2.4900}, {50.0, 0.0009, -2.4900}, 4.8045},
    {{50.0, -0.0010, 2.4900}, {50.0, 0.0010, -2.4900}, 4.8045},
    {{50.0, -0.0010, 2.4900}, {50.0, 0.0011, -2.4900}, 4.7461},
    {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
    {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
    {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
    {{50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0000},
    {{50.0, 2.5, 0.0}, {50.0, 3.2972, 0.0}, 1.0000},
    {{50.0, 2.5, 0.0}, {50.0, 1.8634, 0.5757}, 1.0000},
    {{50.0, 2.5, 0.0}, {50.0, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(ColorVisionDeltaE2000, MatchesThePublishedTestPairsBothWays) {
    for (std::size_t i = 0; i < SHARMA_PAIRS.size(); ++i) {
        const LabPair& pair = SHARMA_PAIRS[i];
        // The expected distances have four decimals, so the tolerance is half a unit of the last
        // one. In pairs 10 and 11 the second b goes from 0.0010 to 0.0011, which takes the hue
        // difference past 180 degrees and the distance from 7.1792 to 7.2195.
        EXPECT_NEAR(ColorVision::DeltaE2000(pair.x, pair.y), pair.deltaE, 5e-5) << "pair " << i + 1;
        // The distance must be symmetric; swapping the colours exposes a mean hue or a hue
        // difference that depends on their order.
        EXPECT_NEAR(ColorVision::DeltaE2000(pair.y, pair.x), pair.deltaE, 5e-5) << "pair " << i + 1 << " swapped";
    }
    // Identical colours must give exactly zero, with no rounding residue.
    EXPECT_EQ(ColorVision::DeltaE2000({50.0, 10.0, -20.0}, {50.0, 10.0, -20.0}), 0.0);
}

struct LabCase {
    Color color;
    ColorVision::Lab lab;
};

TEST(ColorVisionToLab, GivesTheReferenceValuesOfTheSrgbPrimaries) {
    // White must land on L = 100 with a and b at zero, which fixes the reference white. The mid
    // grey checks the decoding of display values: 0.5 becomes about 0.214 in linear light, and 116
    // * cbrt(0.214) - 16 is about 53.39. Without decoding, L would be about 76.
    const std::vector<LabCase> cases = {
        {{1, 1, 1}, {100.0, 0.0, 0.0}},
        {{0, 0, 0}, {0.0, 0.0, 0.0}},
        {{0.5f, 0.5f, 0.5f}, {53.389, 0.0, 0.0}},
        {{1, 0, 0}, {53.2408, 80.0925, 67.2032}},
        {{0, 1, 0}, {87.7347, -86.1827, 83.1793}},
        {{0, 0, 1}, {32.2970, 79.1875, -107.8602}},
    };
    for (const LabCase& c : cases) {
        const ColorVision::Lab lab = ColorVision::ToLab(c.color);
        EXPECT_NEAR(lab.L, c.lab.L, 2e-3) << c.color.r << " " << c.color.g << " " << c.color.b;
        EXPECT_NEAR(lab.a, c.lab.a, 2e-3) << c.color.r << " " << c.color.g << " " << c.color.b;
        EXPECT_NEAR(lab.b, c.lab.b, 2e-3) << c.color.r << " " << c.color.g << " " << c.color.b;
    }
}

// A colour and how it should look to the given vision, both as display values.
struct SimulationCase {
    Vision vision;
    Color color;
    Color seen;
};

// The colour channels allow for rounding in the tables and the maths, but alpha must come through
// unchanged. The text identifies the failing case, since the helper's own line is the same for all
// of them.
void ExpectNear(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    EXPECT_EQ(actual.a, expected.a) << what;
}

// Each primary picks one column of the deficiency's matrix (negative parts clamp to 0), so these pin
// every matrix; the values are the matrix entries re-encoded as display values.
TEST(ColorVisionSimulate, MapsThePrimariesThroughEachDeficiencysMatrix) {
    // For example, pure red under protanopia gives a red of 0.4266, which decodes to about 0.152
    // in linear light: the first entry of that matrix. The normal-vision row uses a mixed,
    // half-transparent colour, which must come back as it was.
    const std::vector<SimulationCase> cases = {
        {Vision::Protanopia, {1, 0, 0}, {0.4266f, 0.3727f, 0.0f}},
        {Vision::Protanopia, {0, 1, 0}, {1.0f, 0.8994f, 0.0f}},
        {Vision::Protanopia, {0, 0, 1}, {0.0f, 0.3479f, 1.0f}},
        {Vision::Deuteranopia, {1, 0, 0}, {0.6401f, 0.5658f, 0.0f}},
        {Vision::Deuteranopia, {0, 1, 0}, {0.9361f, 0.8392f, 0.2292f}},
        {Vision::Deuteranopia, {0, 0, 1}, {0.0f, 0.2412f, 0.9862f}},
        {Vision::Tritanopia, {1, 0, 0}, {1.0f, 0.0f, 0.0584f}},
        {Vision::Tritanopia, {0, 1, 0}, {0.0f, 0.9689f, 0.8496f}},
        {Vision::Tritanopia, {0, 0, 1}, {0.0f, 0.4204f, 0.5873f}},
        {Vision::Normal, {0.2f, 0.7f, 0.4f, 0.5f}, {0.2f, 0.7f, 0.4f, 0.5f}},
    };
    // Name() is wrapped in std::string because joining the pieces with + needs a string to start
    // from.
    for (const SimulationCase& c : cases)
        ExpectNear(ColorVision::Simulate(c.color, c.vision), c.seen,
                   std::string(ColorVision::Name(c.vision)) + " " + std::to_string(c.color.r) + " " +
                       std::to_string(c.color.g) + " " + std::to_string(c.color.b));
}

TEST(ColorVisionSimulate, KeepsGreysAndAlpha) {
    for (Vision vision : ColorVision::ALL_VISIONS) {
        // A grey has equal channels, so it stays the same only if the entries in each matrix row
        // add up to 1. An error in one entry that tilts the balance therefore shows up here as a
        // tint. The alpha of 0.25 reveals a result that was made opaque.
        for (float grey : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f})
            ExpectNear(ColorVision::Simulate({grey, grey, grey, 0.25f}, vision), {grey, grey, grey, 0.25f},
                       std::string(ColorVision::Name(vision)) + " " + std::to_string(grey));
    }
}

// A colour pair with one vision that confuses it and one that must still separate it.
struct ConfusionCase {
    Color x, y;
    Vision confusedBy;
    Vision notConfusedBy;
};

// Colours far apart in normal vision that a dichromat cannot tell apart: red and green for the
// red-green deficiencies, orange-red and magenta for tritanopia.
TEST(ColorVisionDifference, CollapsesTheConfusionsOfEachDeficiency) {
    const std::vector<ConfusionCase> cases = {
        {Color::FromBytes(0xD0, 0x33, 0x2A), Color::FromBytes(0x5E, 0x8C, 0x00), Vision::Deuteranopia, Vision::Tritanopia},
        {Color::FromBytes(0xD0, 0x33, 0x2A), Color::FromBytes(0x8C, 0x7A, 0x00), Vision::Deuteranopia, Vision::Tritanopia},
        {Color::FromBytes(0xFB, 0x5D, 0x2F), Color::FromBytes(0xEC, 0x0D, 0x80), Vision::Tritanopia, Vision::Deuteranopia},
    };
    for (const ConfusionCase& c : cases) {
        // The limits leave a wide gap: above 25 for normal vision, below 5 where the pair is
        // confused. The third check, above 15, rules out a simulation that merely flattens all
        // colours.
        EXPECT_GT(ColorVision::Difference(c.x, c.y, Vision::Normal), 25.0);
        EXPECT_LT(ColorVision::Difference(c.x, c.y, c.confusedBy), 5.0) << ColorVision::Name(c.confusedBy);
        EXPECT_GT(ColorVision::Difference(c.x, c.y, c.notConfusedBy), 15.0) << ColorVision::Name(c.notConfusedBy);
    }
}

// The exact wording is fixed here; the tests above also put these names in their failure messages.
TEST(ColorVisionName, NamesEveryVision) {
    EXPECT_EQ(ColorVision::Name(Vision::Normal), "normal vision");
    EXPECT_EQ(ColorVision::Name(Vision::Protanopia), "protanopia");
    EXPECT_EQ(ColorVision::Name(Vision::Deuteranopia), "deuteranopia");
    EXPECT_EQ(ColorVision::Name(Vision::Tritanopia), "tritanopia");
}

}  // namespace
