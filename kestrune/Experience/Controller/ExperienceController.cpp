/*
 * Connects an experience model to its view in both directions. The view shows the gains and
 * level-ups raised by the model, and its bar notification goes back to the model, which waits for
 * it before announcing a level-up. The constructor makes the subscriptions, so Initialize can
 * already start a level-up.
 */
#include "kestrune/Experience/Controller/ExperienceController.h"

#include "engine/core/Log.h"

namespace Kestrune::Experience::Controller {

ExperienceController::ExperienceController(std::shared_ptr<Model::ExperienceModel> model,
                                           Interface::IExperienceView& view)
    : model_(std::move(model)), view_(&view) {
    // A view that is also an engine object is tracked through a Ref, which tells when it is gone;
    // any other view must outlive its use here.
    if (auto* object = dynamic_cast<engine::core::Object*>(&view)) {
        viewObject_ = engine::core::Ref(object);
        viewIsSceneObject_ = true;
    }
    subscriptions.Add(model_->OnExperienceGained, [this](int currentExperience, int experienceToNextLevel) {
        if (auto* v = ViewOrLog()) v->UpdateExperienceBar(currentExperience, experienceToNextLevel);
    });
    subscriptions.Add(view.OnExperienceBarUpdated(), [this] { model_->NotifyExperienceLevelUpdated(); });
    subscriptions.Add(model_->OnLevelUp,
                      [this](int level, int experienceToNextLevel) { HandleLevelUp(level, experienceToNextLevel); });
}

Interface::IExperienceView* ExperienceController::view() const {
    // The flag is needed because viewObject_ is also empty for a view that is no engine object,
    // and that one is still usable.
    return viewIsSceneObject_ && !viewObject_ ? nullptr : view_;
}

Interface::IExperienceView* ExperienceController::ViewOrLog() const {
    Interface::IExperienceView* v = view();
    if (v == nullptr) engine::core::Log::Error("The experience view is gone; the experience is not shown.");
    return v;
}

void ExperienceController::HandleLevelUp(int level, int experienceToNextLevel) {
    if (auto* v = ViewOrLog()) v->ShowLevel(level, experienceToNextLevel);
    // Passed on even when the view is gone.
    OnLevelUp.Invoke(level);
}

void ExperienceController::Initialize() {
    if (auto* v = ViewOrLog()) {
        v->UpdateExperienceBar(model_->CurrentExperience(), model_->ExperienceToNextLevel());
        v->ShowLevel(model_->CurrentLevel(), model_->ExperienceToNextLevel());
    }
    model_->ProcessExperienceLevelUp();
}

void ExperienceController::GainExperience(int earnedExperience) {
    model_->GainExperience(earnedExperience);
    if (auto* v = ViewOrLog()) v->ShowExperienceEarned(earnedExperience);
}

}  // namespace Kestrune::Experience::Controller
