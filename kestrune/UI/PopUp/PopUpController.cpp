/*
 * Flips a panel between shown and hidden by reading the panel's own active flag, so no separate
 * open state is kept.
 */
#include "kestrune/UI/PopUp/PopUpController.h"

#include "engine/core/Log.h"

namespace Kestrune::UI::PopUp {

void PopUpController::PopUpToggle(engine::core::GameObject* popUp) {
    if (popUp == nullptr) {
        engine::core::Log::Error("{} was asked to toggle a pop-up that is not there.", gameObject().name());
        return;
    }
    popUp->SetActive(!popUp->activeSelf());
}

}  // namespace Kestrune::UI::PopUp
