#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "kestrune/Dialog/View/DialogView.h"

namespace Tarvix::App {

// The confirmation dialog as the scene holds it: a full-screen shade that takes every press while it is up
// and the panel with a title, a message and the confirm and cancel buttons, both hidden. The view sits on
// an object of its own that stays active (the dialog controller's `dialogTemplate`).
struct DialogScreen {
    engine::core::Ref<engine::core::GameObject> root;
    engine::core::Ref<Kestrune::Dialog::View::DialogView> view;
};

class DialogBuilder {
public:
    static DialogScreen Build(engine::core::Scene& scene, engine::core::Transform& parent);
};

}  // namespace Tarvix::App
