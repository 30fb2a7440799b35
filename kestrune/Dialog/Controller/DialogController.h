/*
 * Declares the scene-wide entry to the confirmation dialog, which takes a view from a configured
 * dialog object and forwards requests to it.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kestrune/Dialog/View/DialogView.h"
#include "kestrune/Utilities/SceneSingleton.h"

namespace Kestrune::Dialog::Controller {

// The scene's confirmation dialog, reached through Instance().
class DialogController : public Kestrune::Utilities::SceneSingleton<DialogController> {
public:
    // Has to carry a DialogView, or Awake logs an error.
    engine::core::Ref<engine::core::GameObject> dialogTemplate;
    // Taken from dialogTemplate in Awake; ShowDialog does nothing while it is empty.
    engine::core::Ref<Kestrune::Dialog::View::DialogView> dialogView;

    void ShowDialog(const std::string& title, const std::string& message, const std::string& okButtonText,
                    const std::string& cancelButtonText, std::function<void()> onOk, std::function<void()> onCancel);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
};

}  // namespace Kestrune::Dialog::Controller
