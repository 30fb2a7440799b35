/*
 * Runs the include scan in two ways: over the real source tree, where each violation becomes a
 * test failure, and over small made-up trees with a single file, where the full list of
 * descriptions must match. Both go through the text of Describe, so its wording is part of what is
 * checked. The made-up cases write their file to disk first, because Scan reads from a folder.
 */
#include "tests/layers/LayerCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::Layers::Test {
namespace {

std::vector<std::string> Descriptions(const std::vector<LayerCheck::Violation>& violations) {
    std::vector<std::string> lines;
    for (const LayerCheck::Violation& v : violations) lines.push_back(v.Describe());
    return lines;
}

TEST(LayerCheck, TheSourceTreeKeepsItsLayers) {
    const std::filesystem::path root = TARVIX_SOURCE_DIR;
    // Scan skips layer folders that do not exist, so a wrong root would yield an empty list and
    // pass. A file known to be in the tree rules that out.
    ASSERT_TRUE(std::filesystem::is_regular_file(root / "engine" / "core" / "World.h")) << root;
    // One failure for each violation, so a single run lists them all.
    for (const std::string& line : Descriptions(LayerCheck::Scan(root))) ADD_FAILURE() << line;
}

struct SourceFile {
    const char* name;
    const char* path;
    const char* text;
    // The descriptions in the order Scan returns them; empty for a file that breaks no rule.
    std::vector<std::string> expected;
};
void PrintTo(const SourceFile& c, std::ostream* os) { *os << c.name; }

class LayerCheckOfAFile : public testing::TestWithParam<SourceFile> {};

TEST_P(LayerCheckOfAFile, NamesTheFileLineAndInclude) {
    engine::platform::test::TempFolder root;
    std::filesystem::path file = root / GetParam().path;
    // Opening an ofstream creates the file but not its folders.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Scan opens the file.
    std::ofstream(file) << GetParam().text;
    EXPECT_EQ(Descriptions(LayerCheck::Scan(root.path())), GetParam().expected);
}

// Line numbers count blank lines too, hence 3 in the first case. OddSpacing expects normal
// spacing, as the description is rebuilt from the path and its quotes. In
// RelativePathOutOfTheLayer, three steps up from tarvix/Serpent/Model lead to app/X.h, a higher
// layer. "A.h" in OwnLayer names no layer folder and is passed over. Files under app and tests
// pass because Scan walks only engine, kestrune and tarvix; notes.txt passes for its extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCheckOfAFile,
    testing::Values(
        SourceFile{"EngineIncludesKestrune", "engine/core/A.h", "#pragma once\n\n#include \"kestrune/Health/X.h\"\n",
                   {"engine/core/A.h:3: #include \"kestrune/Health/X.h\": engine/ may not include kestrune/"}},
        SourceFile{"EngineIncludesTarvix", "engine/core/A.cpp", "#include \"tarvix/Serpent/X.h\"\n",
                   {"engine/core/A.cpp:1: #include \"tarvix/Serpent/X.h\": engine/ may not include tarvix/"}},
        SourceFile{"EngineIncludesApp", "engine/A.h", "#include \"app/game/GameApp.h\"\n",
                   {"engine/A.h:1: #include \"app/game/GameApp.h\": engine/ may not include app/"}},
        SourceFile{"KestruneIncludesTarvix", "kestrune/Health/A.cpp", "#include <vector>\n#include \"tarvix/X.h\"\n",
                   {"kestrune/Health/A.cpp:2: #include \"tarvix/X.h\": kestrune/ may not include tarvix/"}},
        SourceFile{"KestruneIncludesApp", "kestrune/A.h", "#include \"app/content/AssetFile.h\"\n",
                   {"kestrune/A.h:1: #include \"app/content/AssetFile.h\": kestrune/ may not include app/"}},
        SourceFile{"TarvixIncludesApp", "tarvix/Serpent/A.h", "#include \"app/scenes/GameScene.h\"\n",
                   {"tarvix/Serpent/A.h:1: #include \"app/scenes/GameScene.h\": tarvix/ may not include app/"}},
        SourceFile{"AngleBrackets", "engine/A.h", "#include <tarvix/X.h>\n",
                   {"engine/A.h:1: #include <tarvix/X.h>: engine/ may not include tarvix/"}},
        SourceFile{"OddSpacing", "engine/A.inl", "  #  include   \"app/X.h\"\n",
                   {"engine/A.inl:1: #include \"app/X.h\": engine/ may not include app/"}},
        SourceFile{"RelativePathOutOfTheLayer", "tarvix/Serpent/Model/A.cpp", "#include \"../../../app/X.h\"\n",
                   {"tarvix/Serpent/Model/A.cpp:1: #include \"../../../app/X.h\": tarvix/ may not include app/"}},
        SourceFile{"EveryOffenceOfAFileInLineOrder", "kestrune/A.cpp",
                   "#include \"app/X.h\"\n#include \"engine/core/Log.h\"\n#include \"tarvix/Y.h\"\n",
                   {"kestrune/A.cpp:1: #include \"app/X.h\": kestrune/ may not include app/",
                    "kestrune/A.cpp:3: #include \"tarvix/Y.h\": kestrune/ may not include tarvix/"}},
        SourceFile{"RelativePathWithinTheLayer", "tarvix/Serpent/A.cpp", "#include \"../Path/X.h\"\n", {}},
        SourceFile{"LowerLayers", "tarvix/A.cpp", "#include \"engine/core/World.h\"\n#include \"kestrune/X.h\"\n", {}},
        SourceFile{"OwnLayer", "engine/A.cpp", "#include \"engine/math/Vector3.h\"\n#include \"A.h\"\n", {}},
        SourceFile{"CommentedOut", "engine/A.cpp", "// #include \"app/X.h\"\n", {}},
        SourceFile{"AppIncludesEverything", "app/A.cpp", "#include \"tarvix/X.h\"\n#include \"kestrune/Y.h\"\n", {}},
        SourceFile{"TestsIncludeEverything", "tests/engine/A.cpp", "#include \"app/X.h\"\n", {}},
        SourceFile{"NotASourceFile", "engine/notes.txt", "#include \"app/X.h\"\n", {}}),
    [](const testing::TestParamInfo<SourceFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tarvix::Layers::Test
