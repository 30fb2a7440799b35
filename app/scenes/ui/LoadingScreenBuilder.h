#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"

namespace Tarvix::App {

// The loading screen as the scene holds it, over everything: an opaque cover with the game's name and the
// progress bar. Shown from the start; the loading controller hides it.
struct LoadingScreen {
    engine::core::Ref<engine::core::GameObject> screen;
    engine::core::Ref<engine::ui::Slider> progressSlider;
};

// The notice shown over the game while no connection can be confirmed; hidden until then.
struct NoConnectionScreen {
    engine::core::Ref<engine::core::GameObject> screen;
};

class LoadingScreenBuilder {
public:
    static inline const std::string LOADING_TEXT = "Loading...";
    static inline const std::string NO_CONNECTION_TEXT = "NO CONNECTION\nWaiting for the network...";
    static LoadingScreen Build(engine::core::Scene& scene, engine::core::Transform& parent);
    static NoConnectionScreen BuildNoConnection(engine::core::Scene& scene, engine::core::Transform& parent);
};

}  // namespace Tarvix::App
