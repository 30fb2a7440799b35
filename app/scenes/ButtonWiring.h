#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Tarvix::App {

// A button bound to a component in the scene, as an editor binds a click to a method: the click runs the action on
// the component for as long as the component exists, and does nothing once it is gone.
class ButtonWiring {
public:
    template <typename T, typename F>
    static void OnClick(engine::ui::Button* button, const engine::core::Ref<T>& target, F action) {
        if (button == nullptr) return;
        button->onClick.Subscribe([target, action] {
            if (T* t = target.get()) action(*t);
        });
    }
};

}  // namespace Tarvix::App
