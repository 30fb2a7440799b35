// The copy table of the whole game: every component type the headless game holds, both scenes, the shell and the
// autoplayer's aim included, has its row in one of the parts' tables, and the app's own components have theirs here.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "app/game/HeadlessGame.h"
#include "app/game/PlayerTouch.h"
#include "engine/platform/PlayerInput.h"
#include "tests/app/genre/PlayerAidsCopyCases.h"
#include "tests/app/scenes/CopyTables.h"
#include "tests/app/scenes/ui/ViewCopyCases.h"
#include "tests/engine/core/EngineCopyCases.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/FlowCopyCases.h"

namespace Tarvix::App::Test {
namespace {

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::test::Case;
using engine::core::test::CopyCase;
using engine::core::test::TemplateChild;

// The app's own components: the player's touch handed on to the player character.
std::vector<CopyCase> AppCopyCases() {
    return {
        Case<PlayerTouch>(
            [](GameObject& root, GameObject&) {
                GameObject& player = TemplateChild(root, "Player");
                player.AddComponent<engine::platform::PlayerInput>();
                auto& controller = player.AddComponent<Player::Controller::PlayerController>();
                player.AddComponent<PlayerTouch>().playerController = Ref(controller);
            },
            1),
    };
}

class AppComponentCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(AppComponentCopy, HoldsItsOwnHandles) { engine::core::test::ExpectCopyHoldsItsOwnHandles(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryAppComponent, AppComponentCopy, testing::ValuesIn(AppCopyCases()), CopyCaseName);

// The whole game as the headless program runs it, in a stage with its card choice, then on its end screen.
TEST(WholeGameCopyTable, CoversEveryComponentTheWholeGameHolds) {
    std::set<std::type_index> listed;
    for (const auto& table : {engine::core::test::EngineCopyCases(), GameCopyCases(), CombatCopyCases(), ShellCopyCases(),
                              ViewCopyCases(), FlowCopyCases(), AppCopyCases(), PlayerAidsCopyCases()})
        for (const CopyCase& c : table) listed.insert(c.type);

    engine::platform::test::TempFolder data;
    GameOptions options;
    options.headless = true;
    options.dataDir = data.path().string();
    HeadlessGame game(options);
    std::map<std::type_index, std::string> found;
    auto look = [&] {
        for (const auto& [type, name] : engine::core::test::ComponentTypesIn(game.World().world)) found[type] = name;
    };
    const auto* flow = game.World().flow.gameController.get();
    for (int i = 0; i < 60 * 600 && !flow->IsGamePaused(); ++i) game.Frame();
    ASSERT_TRUE(flow->IsGamePaused()) << "the first stage's opening card choice";
    look();
    for (int i = 0; i < 60 * 600 && !flow->IsEndScreenShowing(); ++i) game.Frame();
    ASSERT_TRUE(flow->IsEndScreenShowing());
    look();
    EXPECT_GT(found.size(), 60u);
    for (const auto& [type, name] : found) EXPECT_EQ(listed.count(type), 1u) << name << " has no row in a copy table";
}

}  // namespace
}  // namespace Tarvix::App::Test
