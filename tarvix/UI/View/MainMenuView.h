#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"

namespace Tarvix::UI::View {

// Animates the main menu in and out: the top bar drops from 400 units above its resting height while
// the Play and Upgrade buttons grow from nothing, and the same sequence played backwards hides them.
class MainMenuView : public engine::core::Component {
public:
    static constexpr float TOP_BAR_START_OFFSET_Y = 400.0f;
    static constexpr float SHOW_DURATION = 0.5f;

    engine::core::Ref<engine::core::GameObject> topBar;
    engine::core::Ref<engine::ui::Button> playButton;
    engine::core::Ref<engine::ui::Button> upgradeButton;
    // Built when the view starts; kept alive so it can be replayed both ways.
    engine::tween::Sequence mainMenuSequence;

    MainMenuView() = default;
    // A copy builds its own sequence when it starts.
    MainMenuView(const MainMenuView& other);

    engine::ui::Button* PlayButton() const { return playButton.get(); }

    // Makes Play clickable and plays the menu in, once the sequence exists.
    void ShowMainMenu();
    // Makes Play unclickable at once and plays the menu out; the menu is hidden when it has rewound.
    void HideMainMenu();
    void SetPlayButtonActive(bool isActive);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::core::Routine ShowWhenReady();
    void PlayIn();
    void CancelPendingShow();
    void SetMenuObjectsActive(bool active);

    // A show still waiting for the sequence; a later hide cancels it, so the last call wins.
    engine::core::RoutineHandle pendingShow_;
};

}  // namespace Tarvix::UI::View
