/*
 * Tests the loading of colour palettes from JSON, both from the asset the game ships and from
 * small assets written to a temporary folder. The ShippedPalettes tests load the real file and
 * measure its colours directly, then compare some of them with the serpent's own asset. The
 * PaletteAssetTest tests start from a valid JSON value in memory, change it, write it out and load
 * it again, so a test edits `asset` first and calls Load or LoadError afterwards.
 * PaletteAssetFault runs that same path once per Fault and compares the whole error message, which
 * makes the wording of the loader's messages part of what is tested.
 */
#include "app/content/PaletteAsset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/content/AssetsFolder.h"
#include "app/content/ContentError.h"
#include "app/content/SerpentContent.h"
#include "kestrune/Utilities/ColorVision.h"
#include "tarvix/Accessibility/Model/PaletteCheck.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using nlohmann::json;
using Accessibility::Enum::CueShape;
using Accessibility::Enum::DefenceKind;
using Accessibility::Enum::FloatingNumberKind;
using Accessibility::Enum::PaletteGroup;
using Accessibility::Model::Palette;
using Accessibility::Model::PaletteCheck;
using Kestrune::Utilities::ColorVision;

// The pair tests walk this list, so a group that is not in it is not measured by them.
constexpr PaletteGroup GROUPS[] = {PaletteGroup::DamageTypes, PaletteGroup::Defences, PaletteGroup::FloatingNumbers};

// Used for failure texts. Whatever is neither of the first two groups is called "floating
// numbers", so a further group needs its own branch here as well as a place in GROUPS.
const char* GroupName(PaletteGroup group) {
    return group == PaletteGroup::DamageTypes ? "damage types" : group == PaletteGroup::Defences ? "defences" : "floating numbers";
}

// Compares exactly, without a tolerance, so both sides must have been rounded to the same channel
// values. The checks do not stop the test, so one wrong colour reports each channel that differs,
// with `what` naming the colour.
void ExpectColour(const engine::math::Color& actual, const engine::math::Color& expected, const std::string& what) {
    EXPECT_EQ(actual.r, expected.r) << what;
    EXPECT_EQ(actual.g, expected.g) << what;
    EXPECT_EQ(actual.b, expected.b) << what;
    EXPECT_EQ(actual.a, expected.a) << what;
}

class ShippedPalettes : public testing::Test {
protected:
    // The scoped folder replaces an assets folder already set in the environment while the
    // palettes load. The return value is built before `shipped` is destroyed, so the variable is
    // put back only after loading is done.
    static PaletteAsset LoadShipped() {
        ScopedAssetsFolder shipped(AssetsFolder::Default().string());
        return PaletteAsset::LoadDefault();
    }
    // Loaded anew for each test, because the framework builds a fresh fixture every time. If the
    // shipped file does not load, the exception leaves the fixture's constructor and the test
    // fails before its body runs.
    PaletteAsset asset = LoadShipped();
};

// The safe palette's promise, checked pair by pair: within each group, every two entries stay at least
// the least difference apart in normal vision and for each of the three dichromacies.
TEST_F(ShippedPalettes, SafePaletteKeepsEveryPairOfAGroupApartForEveryVision) {
    // Loading refuses colours that are too close as well, as the fault cases further down show.
    // Measuring here through ColorVision keeps the shipped colours covered even if the loader's
    // check changes. Starting j at i + 1 takes each pair once and never compares an entry with
    // itself: a group of 7 entries gives 21 pairs for each vision.
    for (PaletteGroup group : GROUPS) {
        auto entries = asset.ColorBlindSafe().Group(group);
        for (ColorVision::Vision vision : ColorVision::ALL_VISIONS)
            for (std::size_t i = 0; i < entries.size(); ++i)
                for (std::size_t j = i + 1; j < entries.size(); ++j)
                    EXPECT_GE(ColorVision::Difference(entries[i].color, entries[j].color, vision), PaletteCheck::MIN_DIFFERENCE)
                        << GroupName(group) << " " << i << " and " << j << " with " << ColorVision::Name(vision);
    }
}

// Takes the same pairs as the test above but measures them with Vision::Normal alone, so colours
// that come closer for another vision do not fail here.
TEST_F(ShippedPalettes, DefaultPaletteKeepsEveryPairOfAGroupApartInNormalVision) {
    for (PaletteGroup group : GROUPS) {
        auto entries = asset.Default().Group(group);
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t j = i + 1; j < entries.size(); ++j)
                EXPECT_GE(ColorVision::Difference(entries[i].color, entries[j].color, ColorVision::Vision::Normal),
                          PaletteCheck::MIN_DIFFERENCE)
                    << GroupName(group) << " " << i << " and " << j;
    }
}

// The default palette is the game's usual look: its defence colours and the texts of a dodge and a heal
// are the ones the serpent's defences show.
TEST_F(ShippedPalettes, DefaultPaletteHasTheSerpentsDefenceColours) {
    // Reads the raw JSON instead of loading a serpent, so no world or body templates are needed. A
    // file that cannot be read or parsed throws and fails the test.
    json serpent = json::parse(std::ifstream(AssetsFolder::Default() / SerpentContent::ASSET_FILE));
    // Needs an array of four numbers in the order red, green, blue, alpha; indexing a const array
    // past its end is not checked by the JSON library.
    auto colour = [](const json& c) { return engine::math::Color(c[0], c[1], c[2], c[3]); };
    // Counts the comparisons made, since a loop that matched no defence would otherwise pass
    // without testing anything.
    int found = 0;
    for (const json& kind : serpent["segments"]) {
        const json& defence = kind["defence"];
        // A kind without a defence holds null here, and looking up "kind" in a null value would
        // throw.
        if (defence.is_null()) continue;
        const Palette& palette = asset.Default();
        // One serpent colour is held against two palette entries: the dodge colour is also the
        // colour of the "miss" text, as the regeneration colour below is also that of "heal". The
        // shield has a defence entry only, and "reduction" matches no branch, so it is not
        // counted.
        if (defence["kind"] == "dodge") {
            ExpectColour(palette.Defence(DefenceKind::Dodge).color, colour(defence["dodgeColor"]), "dodge");
            ExpectColour(palette.FloatingNumber(FloatingNumberKind::Miss).color, colour(defence["dodgeColor"]), "miss");
            ++found;
        } else if (defence["kind"] == "regeneration") {
            ExpectColour(palette.Defence(DefenceKind::Regeneration).color, colour(defence["regenerationColor"]), "regeneration");
            ExpectColour(palette.FloatingNumber(FloatingNumberKind::Heal).color, colour(defence["regenerationColor"]), "heal");
            ++found;
        } else if (defence["kind"] == "shield") {
            ExpectColour(palette.Defence(DefenceKind::Shield).color, colour(defence["shieldColor"]), "shield");
            ++found;
        }
    }
    EXPECT_EQ(found, 3) << "the serpent asset has one kind with each coloured defence";
}

// Builds one palette entry from a colour written as "#RRGGBB". The alpha is fixed at 1 because the
// loader refuses colours that are not opaque.
json Entry(const std::string& hex, const std::string& letter, const std::string& shape) {
    // `at` is the position of a channel's first hex digit, counted after the "#" at 0. For
    // "#F5B400", channel(1) reads "F5", which is 245 / 255 or about 0.961, channel(3) reads "B4",
    // about 0.706, and channel(5) reads "00", which is 0.
    auto channel = [&](int at) { return std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16) / 255.0; };
    return {{"color", {channel(1), channel(3), channel(5), 1.0}}, {"letter", letter}, {"shape", shape}};
}

// A palette that passes every check for every vision, used for both palettes of the test asset.
json SafePalette() {
    // Letters and shapes must differ within a group but may return in another one: "+" with "plus"
    // stands for both regeneration and heal. The tests edit single entries of this value and
    // expect one certain message, so it has to load without error as it stands.
    return {{"damageTypes",
             {{"attack", Entry("#F0F5E6", "A", "circle")},
              {"fairy", Entry("#C880A8", "Y", "star")},
              {"fire", Entry("#E04A0A", "F", "triangle")},
              {"ice", Entry("#60DCFF", "C", "hexagon")},
              {"lightning", Entry("#F5DC28", "L", "diamond")},
              {"poison", Entry("#8C2A9C", "P", "drop")},
              {"wind", Entry("#22786A", "W", "ring")}}},
            {"defences",
             {{"none", Entry("#F0F5FF", "N", "circle")},
              {"reduction", Entry("#F5B400", "R", "square")},
              {"dodge", Entry("#3C3C3C", "D", "ring")},
              {"regeneration", Entry("#00A78A", "+", "plus")},
              {"shield", Entry("#1A5A9C", "U", "hexagon")}}},
            {"floatingNumbers",
             {{"normalHit", Entry("#C05A10", "-", "circle")},
              {"criticalHit", Entry("#FFE63C", "!", "star")},
              {"heal", Entry("#18808C", "+", "plus")},
              {"miss", Entry("#BCD4CC", "X", "cross")}}}};
}

class PaletteAssetTest : public testing::Test {
protected:
    engine::platform::test::TempFolder folder;
    // Built from `folder`, which therefore has to be declared before it.
    std::filesystem::path file = folder / "palettes.json";
    json asset = {{"default", SafePalette()}, {"colorBlindSafe", SafePalette()}};

    // Writes `asset` as it is now, so a test can change it between two calls and the second call
    // sees the change. The unnamed stream is destroyed at the end of its statement, which flushes
    // and closes the file before it is read.
    PaletteAsset Load() const {
        std::ofstream(file, std::ios::binary) << asset.dump(2);
        return PaletteAsset::Load(file);
    }
    // The message loading fails with, after the file name, or "loaded" when it does not fail.
    std::string LoadError() const {
        // Other exception types are not caught and fail the test by themselves.
        try {
            Load();
        } catch (const ContentError& error) {
            const std::string message = error.what();
            return message.rfind(file.string() + ": ", 0) == 0 ? message.substr(file.string().size() + 2) : message;
        }
        return "loaded";
    }
};

TEST_F(PaletteAssetTest, ReadsEveryEntryIntoItsKind) {
    // Changed in one palette only, so that mixing up the two palettes would show. "?" and "drop"
    // are not used by another defence, which keeps the group free of repeats.
    asset["colorBlindSafe"]["defences"]["shield"] = Entry("#1A5A9C", "?", "drop");
    PaletteAsset loaded = Load();
    const auto& shield = loaded.ColorBlindSafe().Defence(DefenceKind::Shield);
    ExpectColour(shield.color, engine::math::Color::FromBytes(0x1A, 0x5A, 0x9C), "shield");
    EXPECT_EQ(shield.letter, '?');
    EXPECT_EQ(shield.shape, CueShape::Drop);
    EXPECT_EQ(loaded.Default().Defence(DefenceKind::Shield).shape, CueShape::Hexagon);
    EXPECT_EQ(loaded.Default().FloatingNumber(FloatingNumberKind::Miss).shape, CueShape::Cross);
    // The entries come in the order attack, fairy, fire, so index 2 must be fire with its letter
    // F.
    EXPECT_EQ(loaded.ColorBlindSafe().Group(PaletteGroup::DamageTypes)[2].letter, 'F');
}

// Colours that only colour-blind players confuse are fine in the default palette, which promises only
// normal vision.
TEST_F(PaletteAssetTest, DefaultPaletteIsCheckedInNormalVisionOnly) {
    // The same two colours are tried twice. In the default palette they load; once the group is
    // copied to the safe palette, their difference of 1.5 with deuteranopia is below the required
    // 15. The message names the later entry, heal, and refers back to normalHit.
    asset["default"]["floatingNumbers"]["normalHit"] = Entry("#D0332A", "-", "circle");
    asset["default"]["floatingNumbers"]["heal"] = Entry("#5E8C00", "+", "plus");
    EXPECT_EQ(LoadError(), "loaded");
    asset["colorBlindSafe"]["floatingNumbers"] = asset["default"]["floatingNumbers"];
    EXPECT_EQ(LoadError(),
              "colorBlindSafe.floatingNumbers.heal.color: looks like colorBlindSafe.floatingNumbers.normalHit with "
              "deuteranopia (colour difference 1.5; entries of a group need at least 15)");
}

// One way to break a valid asset: `change` edits it in place, and `message` is the exact text
// expected after the file name.
struct Fault {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::function<void(json&)> change;
    std::string message;
};

// Joins the fixture, which brings `asset` and LoadError, with the parameter that GetParam returns.
class PaletteAssetFault : public PaletteAssetTest, public testing::WithParamInterface<Fault> {};

TEST_P(PaletteAssetFault, NamesTheFieldAndWhatIsWrong) {
    // Each case runs in its own fixture, so the edit cannot leak into another case.
    GetParam().change(asset);
    EXPECT_EQ(LoadError(), GetParam().message);
}

// Ends with "not " so that a case can append the refused value in quotes, giving for example: not
// "S".
const std::string CUE_RULE = "must be one of the characters ACDEFHJKLMNPRTUVWXY+-!?* (B, G, I, O, Q, S and Z read as digits beside a number), not ";

// Each edit should break a single rule, or another message could come first. The unknown entry
// "water" therefore gets the letter H and the shape "cross", which no damage type uses. Where two
// entries clash, the later one is blamed: giving fire the letter "A" is reported at fire, with
// attack named as the owner. Identical colours give a difference of 0.0. The last argument turns
// each fault's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteAssetFault,
    testing::Values(
        Fault{"MissingPalette", [](json& a) { a.erase("colorBlindSafe"); }, "colorBlindSafe: is missing"},
        Fault{"UnknownPalette", [](json& a) { a["highContrast"] = SafePalette(); }, "highContrast: unknown field"},
        Fault{"MissingGroup", [](json& a) { a["colorBlindSafe"].erase("defences"); }, "colorBlindSafe.defences: is missing"},
        Fault{"MissingEntry", [](json& a) { a["default"]["damageTypes"].erase("wind"); }, "default.damageTypes.wind: is missing"},
        Fault{"UnknownEntry", [](json& a) { a["default"]["damageTypes"]["water"] = Entry("#000000", "H", "cross"); },
              "default.damageTypes.water: unknown field"},
        Fault{"UnknownEntryField", [](json& a) { a["default"]["defences"]["dodge"]["glow"] = true; },
              "default.defences.dodge.glow: unknown field"},
        Fault{"ColourOutOfRange", [](json& a) { a["default"]["defences"]["dodge"]["color"][1] = 1.5; },
              "default.defences.dodge.color[1]: must be from 0 to 1, not 1.5"},
        Fault{"SeeThroughColour", [](json& a) { a["colorBlindSafe"]["damageTypes"]["ice"]["color"][3] = 0.5; },
              "colorBlindSafe.damageTypes.ice.color: must be opaque: its alpha must be 1, not 0.5"},
        Fault{"LetterReadsAsADigit", [](json& a) { a["default"]["damageTypes"]["poison"]["letter"] = "S"; },
              "default.damageTypes.poison.letter: " + CUE_RULE + "\"S\""},
        Fault{"LowerCaseLetter", [](json& a) { a["default"]["damageTypes"]["poison"]["letter"] = "p"; },
              "default.damageTypes.poison.letter: " + CUE_RULE + "\"p\""},
        Fault{"TwoLetters", [](json& a) { a["default"]["damageTypes"]["poison"]["letter"] = "PO"; },
              "default.damageTypes.poison.letter: " + CUE_RULE + "\"PO\""},
        Fault{"NoLetter", [](json& a) { a["default"]["damageTypes"]["poison"]["letter"] = ""; },
              "default.damageTypes.poison.letter: " + CUE_RULE + "\"\""},
        Fault{"LetterNotText", [](json& a) { a["default"]["damageTypes"]["poison"]["letter"] = 7; },
              "default.damageTypes.poison.letter: must be a string, not a number"},
        Fault{"UnknownShape", [](json& a) { a["colorBlindSafe"]["defences"]["shield"]["shape"] = "blob"; },
              "colorBlindSafe.defences.shield.shape: unknown shape \"blob\" (known: circle, square, triangle, diamond, star, "
              "hexagon, drop, ring, cross, plus)"},
        Fault{"RepeatedLetter", [](json& a) { a["colorBlindSafe"]["damageTypes"]["fire"]["letter"] = "A"; },
              "colorBlindSafe.damageTypes.fire.letter: \"A\" is already the letter of colorBlindSafe.damageTypes.attack"},
        Fault{"RepeatedShape", [](json& a) { a["default"]["floatingNumbers"]["miss"]["shape"] = "star"; },
              "default.floatingNumbers.miss.shape: \"star\" is already the shape of default.floatingNumbers.criticalHit"},
        Fault{"TwinColoursInTheDefault",
              [](json& a) { a["default"]["damageTypes"]["wind"]["color"] = a["default"]["damageTypes"]["ice"]["color"]; },
              "default.damageTypes.wind.color: looks like default.damageTypes.ice with normal vision (colour difference 0.0; "
              "entries of a group need at least 15)"},
        Fault{"TritanConfusionInTheSafePalette",
              [](json& a) {
                  // Both entries keep their letters and shapes, so only the colours are at fault:
                  // their difference of 2.6 with tritanopia is below 15.
                  a["colorBlindSafe"]["floatingNumbers"]["normalHit"] = Entry("#FB5D2F", "-", "circle");
                  a["colorBlindSafe"]["floatingNumbers"]["heal"] = Entry("#EC0D80", "+", "plus");
              },
              "colorBlindSafe.floatingNumbers.heal.color: looks like colorBlindSafe.floatingNumbers.normalHit with "
              "tritanopia (colour difference 2.6; entries of a group need at least 15)"}),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
}  // namespace Tarvix::App::Test
