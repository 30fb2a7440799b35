/*
 * Checks the style asset in two ways: the shipped file against fixed expectations, and edited
 * copies of it against the exact problem text that loading reports. The fixture holds the shipped
 * JSON in memory; a case edits that copy, LoadError writes it to a temporary folder, loads it and
 * joins the thrown problems into one string. The shipped file is only read here, but as the base
 * of the edited copies it has to load without a problem, or the expected messages no longer match.
 */
#include "app/content/StyleAsset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

#include "app/content/AssetsFolder.h"
#include "app/content/ContentError.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using nlohmann::json;

// Returns raw JSON and not a StyleAsset, so that a case can erase a group or give a field the
// wrong type. A file that cannot be opened or parsed makes json::parse throw.
json Shipped() {
    std::ifstream in(AssetsFolder::Default() / StyleAsset::ASSET_FILE);
    return json::parse(in);
}

TEST(ShippedStyle, HasOneAccentForTheMainActionAndTouchTargetsAFingerCanHit) {
    ScopedAssetsFolder shipped(AssetsFolder::Default().string());
    const StyleAsset style = StyleAsset::LoadDefault();
    EXPECT_EQ(style.palette.accent.r, 1.0f);
    EXPECT_GE(style.spacing.minTouchTarget, StyleAsset::LEAST_TOUCH_TARGET);
    EXPECT_EQ(style.radii.panel, 64);
    EXPECT_EQ(style.palette.cardLevels.size(), 4u);
    EXPECT_GT(style.tweens.popScale, 1.0f);
    EXPECT_LE(style.tweens.popSeconds, 1.0f);
    EXPECT_EQ(style.videoSeconds, 5.0f);
}

class StyleAssetTest : public testing::Test {
protected:
    engine::platform::test::TempFolder folder;
    std::filesystem::path file = folder / "style.json";
    // GoogleTest builds a new fixture for each case, so an edit to this copy does not reach the
    // next one.
    json asset = Shipped();

    // The message loading fails with, each problem after its file name, or "loaded" when it does not fail.
    std::string LoadError() const {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // written before Load opens the file.
        std::ofstream(file, std::ios::binary) << asset.dump(2);
        try {
            StyleAsset::Load(file);
        } catch (const ContentError& error) {
            std::string all;
            for (const ContentError::Problem& p : error.problems()) {
                EXPECT_EQ(p.file, file.string());
                // The line break goes in front of a problem unless it is the first, so one problem
                // gives a single line and the text never ends with a break.
                all += (all.empty() ? "" : "\n") + p.field + ": " + p.reason;
            }
            return all;
        }
        return "loaded";
    }
};

struct Fault {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    std::string name;
    std::function<void(json&)> change;
    std::string message;
};

class StyleAssetFault : public StyleAssetTest, public testing::WithParamInterface<Fault> {};

TEST_P(StyleAssetFault, NamesTheFieldAndWhatIsWrong) {
    GetParam().change(asset);
    EXPECT_EQ(LoadError(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StyleAssetFault,
    testing::Values(
        Fault{"Shipped", [](json&) {}, "loaded"},
        Fault{"MissingGroup", [](json& a) { a.erase("radii"); }, "radii: is missing"},
        Fault{"RadiusWithoutAPicture", [](json& a) { a["radii"]["button"] = 20; },
              "radii.button: must be 16, 32 or 64 (the rounded pictures there are), not 20"},
        Fault{"AccentLikeThePanel", [](json& a) { a["palette"]["accent"] = {0.9, 0.9, 0.85, 1.0}; },
              "palette.accent: must stand out from the panel colour (difference 0.24, at least 0.5)"},
        Fault{"NoCardTint", [](json& a) { a["palette"]["cardLevels"] = json::array(); }, "palette.cardLevels: must hold at least one colour"},
        Fault{"TouchTargetTooSmall", [](json& a) { a["spacing"]["minTouchTarget"] = 80; }, "spacing.minTouchTarget: must be from 120 to 400, not 80"},
        Fault{"TinyFont", [](json& a) { a["fontSizes"]["caption"] = 8; }, "fontSizes.caption: must be from 20 to 400, not 8"},
        Fault{"EndlessPop", [](json& a) { a["tweens"]["popSeconds"] = 3; }, "tweens.popSeconds: must be at most 1, not 3"},
        Fault{"ShrinkingPop", [](json& a) { a["tweens"]["popScale"] = 0.5; }, "tweens.popScale: must be from 1 to 3, not 0.5"},
        Fault{"ShadowOffsetNotAPair", [](json& a) { a["shadow"]["offset"] = {1, 2, 3}; }, "shadow.offset: must be [x, y], not [1,2,3]"},
        Fault{"VideoOfNoLength", [](json& a) { a["video"]["seconds"] = 0; }, "video.seconds: must be greater than 0, not 0"},
        Fault{"UnknownColour", [](json& a) { a["palette"]["neon"] = {1, 0, 1, 1}; }, "palette.neon: unknown field"},
        // Every problem of the file at once, so a designer mends them in one go.
        Fault{"TwoProblems",
              [](json& a) {
                  // The chip is changed before the gold, yet the expected text names palette.gold
                  // first: the order of the edits does not set the order of the report.
                  a["radii"]["chip"] = 10;
                  a["palette"]["gold"] = "yellow";
              },
              "palette.gold: must be [red, green, blue, alpha], each from 0 to 1\n"
              "radii.chip: must be 16, 32 or 64 (the rounded pictures there are), not 10"}),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
}  // namespace Tarvix::App::Test
