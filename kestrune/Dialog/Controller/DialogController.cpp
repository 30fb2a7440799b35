/*
 * Gives a scene one access point for confirmation dialogs and passes requests on to a view. Awake
 * looks the view up on the configured dialog object, and ShowDialog forwards to it. While no view
 * is set, requests are dropped.
 */
#include "kestrune/Dialog/Controller/DialogController.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"

namespace Kestrune::Dialog::Controller {

void DialogController::Awake() {
    SceneSingleton::Awake();
    // An instance that is not the registered one leaves dialogView as it is.
    if (!IsRegisteredInstance()) return;
    Kestrune::Dialog::View::DialogView* view = dialogTemplate ? dialogTemplate->GetComponent<Kestrune::Dialog::View::DialogView>() : nullptr;
    if (view == nullptr) {
        engine::core::Log::Error("DialogController on {} has no dialog object with a DialogView; it cannot show dialogs.",
                                 gameObject().name());
        return;
    }
    dialogView = view;
}

void DialogController::ShowDialog(const std::string& title, const std::string& message, const std::string& okButtonText,
                                  const std::string& cancelButtonText, std::function<void()> onOk,
                                  std::function<void()> onCancel) {
    // Neither callback is kept or run in this case, so callers must not wait for one.
    if (!dialogView) return;
    dialogView->ShowDialog(title, message, okButtonText, cancelButtonText, std::move(onOk), std::move(onCancel));
}

void DialogController::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(dialogTemplate);
    map.Remap(dialogView);
}

}  // namespace Kestrune::Dialog::Controller
