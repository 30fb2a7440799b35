/*
 * Builds the rows that tell a generic copy test how to set up each stage loop component on a
 * template object. A row's callback adds the component to the root, and where the component refers
 * to others it creates them on child objects and stores references to them. The number closing
 * such a row equals the count of references its callback assigns, so the two have to change
 * together.
 */
#pragma once

// Copy-table rows of the stage loop's components, for the copy tables of the worlds that hold them.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "tarvix/CardSelection/Controller/CardManager.h"
#include "tarvix/CardSelection/View/CardView.h"
#include "tarvix/Energy/Controller/EnergyController.h"
#include "tarvix/Game/Controller/EndGameController.h"
#include "tarvix/Game/Controller/GameController.h"
#include "tarvix/Game/Controller/GameSpeedSetting.h"
#include "tarvix/Game/Controller/SceneManager.h"
#include "tarvix/Game/View/EndGameView.h"
#include "tarvix/PlayerData/Model/PlayerDataReseter.h"
#include "tarvix/Stage/Controller/StageController.h"
#include "tarvix/UI/Controller/UIManager.h"
#include "tests/engine/core/CopyCases.h"
#include "tests/engine/core/EngineCopyCases.h"

namespace Tarvix::App::Test {

// A widget of type W on a new child of the template.
template <typename W>
W& FlowWidget(engine::core::GameObject& root, const char* name) {
    // Returns a reference to the new component, so a caller can wrap it in a Ref and assign it to
    // a field in one expression.
    return engine::core::test::TemplateChild(root, name, true).AddComponent<W>();
}

// Inline because the function is defined in a header that several test sources may include. Each
// call builds a new vector, which a world's table can append to its own rows.
inline std::vector<engine::core::test::CopyCase> FlowCopyCases() {
    using engine::core::GameObject;
    using engine::core::Ref;
    using engine::core::test::Case;
    using engine::core::test::NotCopied;
    using engine::core::test::Plain;
    using engine::core::test::TemplateChild;
    return {
        Plain<Game::Controller::GameSpeedSetting>(),
        Plain<Game::Controller::SceneManager>(),
        NotCopied<Game::Controller::GameController>([](GameObject& root, GameObject&) {
            // Added bare, with no reference assigned, so this row has no children and no count.
            root.AddComponent<Game::Controller::GameController>();
        }),
        Case<Game::Controller::EndGameController>(
            [](GameObject& root, GameObject&) {
                // One reference, the view on its own child, hence the count of 1 below.
                root.AddComponent<Game::Controller::EndGameController>().view =
                    Ref(TemplateChild(root, "End Screen", true).AddComponent<Game::View::EndGameView>());
            },
            1),
        Case<Stage::Controller::StageController>(
            [](GameObject& root, GameObject&) {
                auto& stage = root.AddComponent<Stage::Controller::StageController>();
                // The save controller sits on a child instead of the root, so the reference points
                // inside the template's own hierarchy. Together with the stage view it makes the
                // count of 2.
                stage.cloudSaveController = Ref(TemplateChild(root, "Cloud Save")
                                                    .AddComponent<Kestrune::CloudSave::Controller::CloudSaveController>());
                stage.stageView = Ref(FlowWidget<Kestrune::UI::Resource::View::ResourceView>(root, "Stage"));
            },
            2),
        Case<CardSelection::View::CardView>(
            [](GameObject& root, GameObject&) {
                // The button shares the card's own object and is not assigned to a field here, so
                // it is not part of the count.
                root.AddComponent<engine::ui::Button>();
                auto& card = root.AddComponent<CardSelection::View::CardView>();
                card.image = Ref(FlowWidget<engine::ui::Image>(root, "Picture"));
                card.title = Ref(FlowWidget<engine::ui::Text>(root, "Title"));
                card.description = Ref(FlowWidget<engine::ui::Text>(root, "Description"));
                // Each list element counts by itself: picture, title and description make three,
                // and the two pips bring the row to 5. A third pip here would need a count of 6.
                card.levelIndicators = {Ref(FlowWidget<engine::ui::Image>(root, "Pip 1")),
                                        Ref(FlowWidget<engine::ui::Image>(root, "Pip 2"))};
            },
            5),
        NotCopied<CardSelection::Controller::CardManager>([](GameObject& root, GameObject&) {
            root.AddComponent<CardSelection::Controller::CardManager>();
        }),
        NotCopied<UI::Controller::UIManager>([](GameObject& root, GameObject&) {
            root.AddComponent<UI::Controller::UIManager>();
        }),
        Case<PlayerData::Model::PlayerDataReseter>(
            [](GameObject& root, GameObject&) {
                // The energy controller is the only reference assigned, so the count is 1.
                root.AddComponent<PlayerData::Model::PlayerDataReseter>().EnergyController =
                    Ref(TemplateChild(root, "Energy").AddComponent<Energy::Controller::EnergyController>());
            },
            1),
    };
}

}  // namespace Tarvix::App::Test
