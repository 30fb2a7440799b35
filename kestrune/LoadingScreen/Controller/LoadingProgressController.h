#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "kestrune/Utilities/SceneSingleton.h"

namespace Kestrune::LoadingScreen::Controller {

// The loading screen: up while the start-up tasks (the record loaded, the sign-in done, the first interstitial
// loaded) have not all reported, or until the time limit. Each task counts once, however often its event fires,
// and the screen hides once every registered task has reported.
class LoadingProgressController : public Kestrune::Utilities::SceneSingleton<LoadingProgressController> {
public:
    engine::core::Ref<engine::core::GameObject> loadingScreen;
    engine::core::Ref<engine::ui::Slider> progressSlider;
    float sliderSmoothness = 0.5f;
    // 0 or less: no limit.
    float timeLimitInSeconds = 0.0f;
    float visualUpdatePeriodInSeconds = 0.1f;
    int taskCount = 0;
    int completedTasks = 0;

    // Registers a task that is done the first time `onTaskCompleted` fires.
    void AddTask(engine::core::Event<>& onTaskCompleted);
    void HideLoadingScreen();
    bool IsShown() const;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Start() override;

private:
    engine::core::Routine UpdateProgress();
    void StartUpdating();

    engine::core::Subscriptions tasks_;
    engine::core::RoutineHandle updating_;
};

}  // namespace Kestrune::LoadingScreen::Controller
