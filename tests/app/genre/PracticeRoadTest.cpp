// Practising a road from its code: refused codes say why, a practice stage is marked as one and leaves the saved
// record exactly as it was, and the real stages after it play as they would have without it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/GameApp.h"
#include "app/game/GameCommandLine.h"
#include "app/game/HeadlessGame.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/services/EmbeddedCloudSave.h"
#include "kestrune/TimeChecker/Model/TimeStamp.h"
#include "tarvix/Game/Controller/PracticeMode.h"
#include "tarvix/Path/Model/RoadCode.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using nlohmann::json;
using Path::Model::RoadCode;

// A seed the road generator takes (the default record's first road) and another one for the practice.
constexpr int PRACTICE_SEED = 5;

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SavedRecordText(const std::filesystem::path& folder) {
    engine::platform::StoredSettings settings(folder / engine::platform::StoredSettings::DEFAULT_FILE_NAME);
    return settings.GetString("PlayerDataJson", "");
}

// The code with its character at `at` replaced by another letter of the alphabet.
std::string OneLetterOff(std::string code, std::size_t at) {
    code[at] = code[at] == RoadCode::ALPHABET[0] ? RoadCode::ALPHABET[1] : RoadCode::ALPHABET[0];
    return code;
}

struct Refused {
    const char* name;
    std::string code;
    std::string message;
};

class PracticeRoadCommandLine : public testing::TestWithParam<Refused> {};

TEST_P(PracticeRoadCommandLine, RefusesACodeItCannotReadWithRoadCodesMessage) {
    std::ostringstream out, err;
    GameCommandLine::Parsed parsed = GameCommandLine::Parse({"--headless", "--road", GetParam().code}, out, err);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, GameCommandLine::BAD_USAGE);
    EXPECT_EQ(err.str(), "tarvix: --road: \"" + GetParam().code + "\": " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PracticeRoadCommandLine,
    testing::Values(Refused{"OneWrongLetter", OneLetterOff(RoadCode::Encode(PRACTICE_SEED), 3), RoadCode::TYPO_MESSAGE},
                    Refused{"LastLetterWrong", OneLetterOff(RoadCode::Encode(PRACTICE_SEED), 7), RoadCode::TYPO_MESSAGE},
                    Refused{"TooShort", "K7MWQ", "A road code has 8 letters; this one has 5."},
                    Refused{"LookAlike", "K7MWQ0XD", "\"0\" is not a letter of road codes."}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });

TEST(PracticeRoad, TheCommandLineTakesACodeInAnyCaseWithDashes) {
    std::ostringstream out, err;
    std::string code = RoadCode::EncodeGrouped(PRACTICE_SEED);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    GameCommandLine::Parsed parsed = GameCommandLine::Parse({"--headless", "--road", code}, out, err);
    ASSERT_TRUE(parsed.options.has_value()) << err.str();
    EXPECT_EQ(parsed.options->road, code);
}

// A seed that decodes but names no road: 0, which no stage ever has.
TEST(PracticeRoad, ASeedWithoutARoadIsRefusedBeforeAnythingIsPlayed) {
    engine::platform::test::TempFolder data;
    GameOptions options;
    options.headless = true;
    options.dataDir = data.path().string();
    options.road = RoadCode::Encode(0);
    std::ostringstream out, err;
    EXPECT_EQ(GameApp(options).Run(out, err), GameApp::REFUSED);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "tarvix: --road: \"" + *options.road + "\": " + Game::Controller::PracticeMode::UNPLAYABLE_MESSAGE + "\n");
}

class PracticeRecord : public testing::Test {
protected:
    GameOptions Options(int stages) const {
        GameOptions options;
        options.headless = true;
        options.stages = stages;
        options.dataDir = data.path().string();
        return options;
    }
    // Plays `stages` stages; their lines.
    static std::vector<json> Play(HeadlessGame& game, int stages) {
        std::vector<json> lines;
        EXPECT_TRUE(game.Play(stages, [&](const StageResult& stage) {
            lines.push_back(json::parse(stage.Json()));
            return true;
        }));
        return lines;
    }
    // Frames until the practice stage is on the field.
    static bool RunUntilPractising(HeadlessGame& game) {
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (game.World().aids.practice->IsPracticing()) return true;
            game.Frame();
        }
        return false;
    }
    // The minute refill credits real time, which goes on during any stage: the clock is put back to the record's
    // last credit, so that no credit (a change that is not the practice's) falls inside the stage.
    static void HoldRefill(HeadlessGame& game) {
        auto stamp = Kestrune::TimeChecker::Model::TimeStamp::Parse(game.World().playerData->MinuteTimeData()->LastUpdatedTime());
        ASSERT_TRUE(stamp.has_value());
        game.Clock().Set(*stamp + std::chrono::seconds(1));
    }

    engine::platform::test::TempFolder data;
};

TEST_F(PracticeRecord, APracticeStageIsMarkedAndLeavesTheSavedRecordByteForByte) {
    {
        HeadlessGame first(Options(1));
        ASSERT_EQ(Play(first, 1).size(), 1u);
    }
    GameOptions options = Options(1);
    options.road = RoadCode::EncodeGrouped(PRACTICE_SEED);
    HeadlessGame game(options);
    ASSERT_TRUE(RunUntilPractising(game));
    HoldRefill(game);
    game.World().FinishPendingSaves();
    const std::string recordBefore = SavedRecordText(data.path());
    const std::string cloudBefore = FileBytes(data.path() / engine::platform::services::EmbeddedCloudSave::DEFAULT_FILE_NAME);
    const json liveBefore = json::parse(recordBefore);
    ASSERT_FALSE(recordBefore.empty());

    std::vector<json> lines = Play(game, 1);
    ASSERT_EQ(lines.size(), 1u);
    const json& line = lines[0];
    EXPECT_EQ(line["practice"], true);
    EXPECT_EQ(line["seed"], PRACTICE_SEED);
    EXPECT_EQ(line["stage"], liveBefore["GameModel"]["Stage"]) << "the stage the player has reached";
    EXPECT_EQ(line["gold"], liveBefore["GoldCount"]) << "a practice pays nothing";
    EXPECT_EQ(line["energy"], liveBefore["EnergyCount"]) << "and costs nothing";
    EXPECT_FALSE(game.World().aids.practice->IsPracticing());
    EXPECT_EQ(game.World().flow.gameController->PlayerData(), game.World().playerData) << "the flow is back on the live record";

    game.World().FinishPendingSaves();
    EXPECT_EQ(SavedRecordText(data.path()), recordBefore);
    EXPECT_EQ(FileBytes(data.path() / engine::platform::services::EmbeddedCloudSave::DEFAULT_FILE_NAME), cloudBefore);
}

// The practice draws from the game's generator as any stage does; the road and the serpent of the stage after it
// must be those it would have had. (How the fight then goes also follows the pools' history, which any stage
// played before it changes.)
TEST_F(PracticeRecord, TheStageAfterAPracticeHasTheRoadAndSerpentItWouldHaveHadWithoutIt) {
    std::vector<json> plain;
    {
        HeadlessGame game(Options(2));
        plain = Play(game, 2);
    }
    ASSERT_EQ(plain.size(), 2u);
    engine::platform::test::TempFolder other;
    GameOptions options = Options(3);
    options.dataDir = other.path().string();
    HeadlessGame game(options);
    std::vector<json> lines = Play(game, 1);
    game.QueuePractice(RoadCode::Encode(PRACTICE_SEED));
    std::vector<json> practice = Play(game, 1);
    ASSERT_EQ(practice.size(), 1u);
    EXPECT_EQ(practice[0]["practice"], true);
    std::vector<json> after = Play(game, 1);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(lines[0], plain[0]);
    EXPECT_FALSE(after[0].contains("practice"));
    for (const char* key : {"stage", "seed", "segments"}) EXPECT_EQ(after[0][key], plain[1][key]) << key;
}

}  // namespace
}  // namespace Tarvix::App::Test
