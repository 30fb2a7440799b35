#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kestrune/PathGenerator/Controller/PathGeneratorController.h"
#include "tarvix/Game/Controller/EndGameController.h"
#include "tarvix/Game/Controller/GameController.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"
#include "tarvix/UI/Controller/UIManager.h"

namespace Tarvix::Game::Controller {

// A road played from its code as practice: the stage the player has reached, on the road of the code's seed,
// with no energy spent and nothing kept. The game flow plays it on a copy of the record, so the gold it pays, the
// stage it moves on to and the seed it draws after a win all land on the copy and are dropped when the player
// leaves the end screen; the live record (and so the saved one) never hears of it. Then the flow is handed the
// live record again and its road is built once more, which seeds the generator as the menu did before: the next
// real stage plays as it would have without the practice.
class PracticeMode : public engine::core::Component {
public:
    // The code decoded, but its seed is one the road generator refuses (or 0, which names no seed).
    static constexpr const char* UNPLAYABLE_MESSAGE = "This code names no road.";
    static constexpr const char* NOT_NOW_MESSAGE = "A practice road starts from the main menu.";
    static constexpr const char* BANNER_TEXT = "PRACTICE";

    engine::core::Ref<GameController> gameController;
    engine::core::Ref<EndGameController> endGameController;
    engine::core::Ref<Kestrune::PathGenerator::Controller::PathGeneratorController> pathGenerator;
    // The menu to leave when the practice starts (its soundtrack and panels), as Play leaves it.
    engine::core::Ref<UI::Controller::UIManager> uiManager;
    // The live record: only read, to copy.
    std::shared_ptr<PlayerData::Model::PlayerDataModel> playerData;

    // True when a practice stage starts, false once it has been left.
    engine::core::Event<bool> OnPracticeChanged;

    PracticeMode() = default;
    // A copy carries the wiring, not a practice under way.
    PracticeMode(const PracticeMode& other)
        : Component(other), gameController(other.gameController), endGameController(other.endGameController),
          pathGenerator(other.pathGenerator), uiManager(other.uiManager), playerData(other.playerData) {}
    PracticeMode& operator=(const PracticeMode&) = delete;

    struct Checked {
        bool ok = false;
        int seed = 0;
        // What to show the player when refused.
        std::string message;
    };

    // Whether the code names a road that can be played: RoadCode's refusal for a code it cannot read, and
    // UNPLAYABLE_MESSAGE for a seed without a road.
    Checked Check(std::string_view code) const;
    // Starts the practice stage of the code; refused (false, with the message) for a code Check refuses or when
    // no stage may start now (a stage on the field, the record or its road not there yet).
    bool Start(std::string_view code, std::string& message);
    // From a practice start until its end screen has been left.
    bool IsPracticing() const { return practicing_; }
    // The seed being practised (0 when none).
    int PracticeSeed() const { return practiceSeed_; }

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Finish();

    bool practicing_ = false;
    int practiceSeed_ = 0;
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::Game::Controller
