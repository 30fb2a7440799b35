/*
 * Passes commands to the shield model and lets the model's change event update the view. Commands
 * do not touch the view themselves, so both model and view must be set before the first change.
 * Setting either one does not refresh the display.
 */
#include "kestrune/Shield/Controller/ShieldController.h"

#include <algorithm>

#include "kestrune/Utilities/Validation.h"

namespace Kestrune::Shield::Controller {

using Kestrune::Utilities::Validation;

void ShieldController::SetModel(std::shared_ptr<Model::ShieldModel> newModel) {
    Validation::ValidateNotNull(newModel.get());
    // Dropped first, so changes of the previous model no longer reach the view.
    modelSubscriptions.Clear();
    model = std::move(newModel);
    modelSubscriptions.Add(model->OnShieldChanged, [this] { HandleShieldChanged(); });
}

void ShieldController::SetView(std::shared_ptr<Interface::IShieldView> newView) {
    Validation::ValidateNotNull(newView.get());
    view = std::move(newView);
}

int ShieldController::CurrentShield() const {
    Validation::ValidateNotNull(model.get());
    return model->CurrentShield;
}

void ShieldController::HandleShieldChanged() {
    Validation::ValidateNotNull(view.get());
    view->UpdateShield(*model);
}

void ShieldController::StartRegeneration() {
    Validation::ValidateNotNull(model.get());
    // Without this a second start would leave two repeating calls running.
    CancelInvoke(REGENERATE_SHIELD);
    // Scheduled calls first run in a later frame, so the immediate first step is made here.
    RegenerateShield();
    // Read once: a later change of RegenerationDelay counts from the next start. The calls go on
    // at the cap, so regeneration resumes after damage.
    float delay = std::max(0.0f, model->RegenerationDelay);
    InvokeRepeating(REGENERATE_SHIELD, [this] { RegenerateShield(); }, delay, delay);
}

void ShieldController::StopRegeneration() { CancelInvoke(REGENERATE_SHIELD); }

void ShieldController::TakeDamage(int damage) {
    Validation::ValidateNotNull(model.get());
    model->TakeDamage(damage);
}

void ShieldController::RegenerateShield() {
    Validation::ValidateNotNull(model.get());
    model->RegenerateShield();
}

}  // namespace Kestrune::Shield::Controller
