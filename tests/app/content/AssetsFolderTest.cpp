/*
 * Checks that the folder chosen for the assets is the one really read. The plain test compares the
 * paths given under an override and under an empty one. The fixture then copies the shipped
 * assets, breaks one number in the serpent's file and points the override at the copy, so the
 * expected error shows that the content, and the whole headless game, read from there.
 */
#include "app/content/AssetsFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/content/ContentError.h"
#include "app/content/SerpentContent.h"
#include "app/game/GameApp.h"
#include "engine/core/World.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

TEST(AssetsFolder, IsTheSourceTreesUnlessTheEnvironmentNamesAnother) {
    EXPECT_TRUE(std::filesystem::is_regular_file(AssetsFolder::Default() / SerpentContent::ASSET_FILE));
    {
        ScopedAssetsFolder other("/somewhere/else");
        EXPECT_EQ(AssetsFolder::Path(), std::filesystem::path("/somewhere/else"));
        EXPECT_EQ(AssetsFolder::File("serpent/serpent.json"), std::filesystem::path("/somewhere/else/serpent/serpent.json"));
    }
    // The first override has ended with its block. An empty name counts as no choice, so the path
    // falls back to the default.
    ScopedAssetsFolder empty("");
    EXPECT_EQ(AssetsFolder::Path(), AssetsFolder::Default());
}

// A copy of the shipped assets whose serpent asset is broken: minSpeed is negative.
class BrokenAssetsTest : public testing::Test {
protected:
    // The order of these three matters: file and chosen are both built from folder, and members
    // are destroyed in reverse, so the override ends before its folder does.
    engine::platform::test::TempFolder folder;
    std::filesystem::path file = folder / SerpentContent::ASSET_FILE;
    ScopedAssetsFolder chosen{folder.path().string()};

    void SetUp() override {
        std::filesystem::copy(AssetsFolder::Default(), folder.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::ifstream shipped(AssetsFolder::Default() / SerpentContent::ASSET_FILE);
        std::stringstream text;
        text << shipped.rdbuf();
        std::string asset = text.str();
        // Whatever speed the asset ships with, up to the comma after it.
        const std::string speed = "\"minSpeed\": ";
        const std::size_t at = asset.find(speed);
        // A fatal failure in SetUp skips the test body, so no test runs on a copy that is still
        // whole.
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = asset.find(',', at);
        ASSERT_NE(end, std::string::npos);
        // The span takes in the key and the number but not the comma: "minSpeed": 3, becomes
        // "minSpeed": -1, and the JSON stays well formed.
        asset.replace(at, end - at, "\"minSpeed\": -1");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << asset;
    }
};

TEST_F(BrokenAssetsTest, TheSerpentContentComesFromTheChosenFolder) {
    engine::core::World world;
    SerpentTemplates templates = SerpentTemplates::Build(world);
    try {
        SerpentContent::Create(templates);
        FAIL() << "the broken asset loaded";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(), (file.string() + ": minSpeed: must be from 0 to 100, not -1").c_str());
    }
}

TEST_F(BrokenAssetsTest, StopTheHeadlessGameWithTheMessage) {
    struct Case {
        const char* what;
        std::function<void()> breakFolder;
        std::string message;
    };
    // The order counts, since both cases share one folder: the first needs the broken file that
    // the second removes.
    const Case cases[] = {
        {"broken field", [] {}, file.string() + ": minSpeed: must be from 0 to 100, not -1"},
        {"missing file", [this] { std::filesystem::remove(file); }, file.string() + ": no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakFolder();
        engine::platform::test::TempFolder data;
        GameOptions options;
        options.headless = true;
        options.frames = 60;
        options.dataDir = data.path().string();
        std::ostringstream out, err;
        EXPECT_EQ(GameApp(options).Run(out, err), 1);
        EXPECT_EQ(err.str(), "tarvix: " + c.message + "\n");
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
}  // namespace Tarvix::App::Test
