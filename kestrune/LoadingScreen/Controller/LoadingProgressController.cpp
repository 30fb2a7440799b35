/*
 * Polls two counters at a fixed period and eases a slider towards their ratio. Handlers subscribed
 * by AddTask raise completedTasks but never touch the slider or the screen, so the last report
 * takes effect at the routine's next step. The time limit and a full count both end in
 * HideLoadingScreen, which stops the routine; a later AddTask shows the screen and starts it
 * again.
 */
#include "kestrune/LoadingScreen/Controller/LoadingProgressController.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"

namespace Kestrune::LoadingScreen::Controller {

using engine::core::Wait;

void LoadingProgressController::Start() {
    if (timeLimitInSeconds > 0.0f) Invoke("HideLoadingScreen", [this] { HideLoadingScreen(); }, timeLimitInSeconds);
    StartUpdating();
}

void LoadingProgressController::StartUpdating() {
    // A second call while the routine runs does nothing, so AddTask can call this for every new
    // task.
    if (updating_ && world().routines().IsRunning(updating_)) return;
    if (!gameObject().activeInHierarchy()) return;
    updating_ = StartCoroutine(UpdateProgress());
}

bool LoadingProgressController::IsShown() const { return loadingScreen && loadingScreen->activeSelf(); }

void LoadingProgressController::AddTask(engine::core::Event<>& onTaskCompleted) {
    if (loadingScreen && !loadingScreen->activeSelf()) loadingScreen->SetActive(true);
    // A task reported twice would let the count pass the number of tasks: each one counts only once.
    auto reported = std::make_shared<bool>(false);
    tasks_.Add(onTaskCompleted, [this, reported] {
        if (*reported) return;
        *reported = true;
        ++completedTasks;
    });
    // The counts carry on across showings: a fourth task after three finished ones gives a target
    // of 3/4, not 0.
    ++taskCount;
    // A task registered after the screen went away brings it back, so its routine must run again.
    if (started()) StartUpdating();
}

void LoadingProgressController::HideLoadingScreen() {
    if (loadingScreen) loadingScreen->SetActive(false);
    if (updating_) StopCoroutine(updating_);
    // The emptied handle lets StartUpdating begin a new routine.
    updating_ = {};
}

engine::core::Routine LoadingProgressController::UpdateProgress() {
    for (;;) {
        co_await Wait::Seconds(visualUpdatePeriodInSeconds);
        // Without this case 0 >= 0 would pass for finished and hide the screen before a task had
        // been registered.
        if (taskCount == 0) {
            if (progressSlider) progressSlider->SetValue(0.0f);
            continue;
        }
        if (completedTasks >= taskCount) {
            HideLoadingScreen();
            co_return;
        }
        if (progressSlider) {
            float target = static_cast<float>(completedTasks) / static_cast<float>(taskCount);
            // The share of the remaining gap closed per step: 0.1 / 0.5 gives 0.2, so with a
            // target of 0.5 the slider goes 0, 0.1, 0.18. The clamp keeps a period longer than the
            // smoothness from overshooting.
            float k = sliderSmoothness > 0.0f ? std::clamp(visualUpdatePeriodInSeconds / sliderSmoothness, 0.0f, 1.0f)
                                              : 1.0f;
            float value = progressSlider->value();
            progressSlider->SetValue(value + (target - value) * k);
        }
    }
}

void LoadingProgressController::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(loadingScreen);
    map.Remap(progressSlider);
}

}  // namespace Kestrune::LoadingScreen::Controller
