#include "tarvix/Game/Controller/PracticeMode.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tarvix/Path/Model/RoadCode.h"

namespace Tarvix::Game::Controller {

using Path::Model::RoadCode;

void PracticeMode::OnEnable() {
    // After the game flow's own listeners (it enabled first): the field is cleared and the copy's next road
    // built before the live record takes over again.
    if (auto* endGame = endGameController.get()) {
        subscriptions_.Add(endGame->OnWin, [this] { Finish(); });
        subscriptions_.Add(endGame->OnLose, [this] { Finish(); });
    }
}

void PracticeMode::OnDisable() { subscriptions_.Clear(); }

PracticeMode::Checked PracticeMode::Check(std::string_view code) const {
    RoadCode::Decoded decoded = RoadCode::Decode(code);
    if (!decoded.Ok()) return {false, 0, decoded.message};
    const auto* path = pathGenerator.get();
    if (decoded.seed == 0 || path == nullptr || !path->IsPathValid(decoded.seed)) return {false, decoded.seed, UNPLAYABLE_MESSAGE};
    return {true, decoded.seed, ""};
}

bool PracticeMode::Start(std::string_view code, std::string& message) {
    Checked checked = Check(code);
    if (!checked.ok) {
        message = checked.message;
        return false;
    }
    GameController* game = gameController.get();
    if (game == nullptr || !playerData || practicing_ || !game->IsReadyToPlay() || !playerData->GameModel()) {
        message = NOT_NOW_MESSAGE;
        return false;
    }
    // The copy holds everything the stage reads (the stage reached, the upgrades) and takes everything it writes.
    auto copy = std::make_shared<PlayerData::Model::PlayerDataModel>();
    Kestrune::Utilities::JsonHelper::FromJson(Kestrune::Utilities::JsonHelper::ToJson(*playerData), *copy);
    copy->SetGameModel(std::make_shared<Model::GameModel>(playerData->GameModel()->Stage(), checked.seed));
    practicing_ = true;
    practiceSeed_ = checked.seed;
    game->playerDataModel = copy;
    game->InitializeGameSeed();
    game->StartGame();
    if (auto* ui = uiManager.get()) ui->HideMainMenu();
    engine::core::Log::Info("Practice of road {} (seed {}) on stage {}.", RoadCode::EncodeGrouped(checked.seed), checked.seed,
                            copy->GameModel()->Stage());
    message.clear();
    OnPracticeChanged.Invoke(true);
    return true;
}

void PracticeMode::Finish() {
    if (!practicing_) return;
    practicing_ = false;
    practiceSeed_ = 0;
    if (GameController* game = gameController.get()) {
        game->playerDataModel = playerData;
        // The live record's road again, and the menu framing at rest, as after a won stage: the generator is
        // seeded by the road as it was for the menu before the practice, and the camera stands where it stood.
        game->ResetGameAfterWin();
    }
    OnPracticeChanged.Invoke(false);
}

void PracticeMode::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(gameController);
    map.Remap(endGameController);
    map.Remap(pathGenerator);
    map.Remap(uiManager);
}

}  // namespace Tarvix::Game::Controller
