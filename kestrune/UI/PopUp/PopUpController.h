#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Kestrune::UI::PopUp {

// Shows and hides panels from controls bound to it in the scene (a settings button, a close button).
class PopUpController : public engine::core::Component {
public:
    // Shows the panel when it is hidden and hides it when it is shown.
    void PopUpToggle(engine::core::GameObject* popUp);
};

}  // namespace Kestrune::UI::PopUp
