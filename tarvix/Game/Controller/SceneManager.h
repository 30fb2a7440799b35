#pragma once

#include "engine/core/Component.h"

namespace Tarvix::Game::Controller {

// Loads the menu interface scene beside the game scene when it is created.
class SceneManager : public engine::core::Component {
public:
    static constexpr const char* MAIN_MENU_SCENE = "MainMenuUI";

protected:
    void Awake() override;
};

}  // namespace Tarvix::Game::Controller
