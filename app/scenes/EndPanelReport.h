#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/content/DamageTypesAsset.h"
#include "app/scenes/AccessibilityLook.h"
#include "app/scenes/DamageMeter.h"
#include "app/scenes/ui/EndGameScreenBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "tarvix/Accessibility/Controller/AccessibilitySettings.h"
#include "tarvix/Game/Controller/GameController.h"
#include "tarvix/Game/Controller/PracticeMode.h"
#include "tarvix/Game/View/EndGameAnimation.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix::App {

// Fills the end panels' damage charts as a stage ends (after the panel has been put up): the skills that dealt
// the most, best first, each with its icon, its damage type's colour (and letter, in the colour-blind-safe
// palette), a bar of its share of the best one's damage, and its damage, critical share and kills; on a practice
// the practice banner, and neither the reward nor the video that would multiply it (a practice pays nothing).
// Kills and hits that land under the panel still reach the chart. With reduced motion the panel's elements stand
// in place at once and the rays do not turn.
class EndPanelReport : public engine::core::Component {
public:
    engine::core::Ref<Serpent::Controller::SerpentController> serpent;
    engine::core::Ref<Game::Controller::GameController> gameController;
    engine::core::Ref<Game::Controller::PracticeMode> practice;
    engine::core::Ref<Accessibility::Controller::AccessibilitySettings> accessibility;
    engine::core::Ref<Game::View::EndGameAnimation> winPanel;
    engine::core::Ref<Game::View::EndGameAnimation> losePanel;
    DamageChart winChart;
    DamageChart loseChart;
    // The world's meter and content (not scene objects); they outlive the scene.
    const DamageMeter* meter = nullptr;
    const DamageTypesAsset* damageTypes = nullptr;
    std::vector<std::shared_ptr<Player::Skill::Model::SkillBase>> skills;
    // The colours and letters of the damage types as the player chose to see them.
    engine::core::Ref<AccessibilityLook> look;

    EndPanelReport() = default;
    EndPanelReport(const EndPanelReport& other);
    EndPanelReport& operator=(const EndPanelReport&) = delete;

    // Fills both charts from the meter's report now.
    void Fill();
    // "664  12% crit  4 kills".
    static std::string ValueText(const DamageMeter::Line& line);

    void Update() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillChart(DamageChart& chart, bool practising);
    void HoldStill(Game::View::EndGameAnimation& panel);
    void StageEnded();

    // Between a stage's end and the next start: a kill or hit under the panel still reaches the chart.
    bool ended_ = false;
    std::int64_t filledDamage_ = 0;
    int filledKills_ = 0;
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::App
