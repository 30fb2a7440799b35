#include "app/game/WindowSession.h"

#include "app/content/AssetsFolder.h"
#include "app/content/ContentError.h"
#include "app/game/PlayerTouch.h"
#include "app/game/PracticeRound.h"
#include "app/scenes/CombatWorld.h"
#include "app/scenes/LookPalette.h"
#include "app/scenes/LookTextures.h"
#include "app/scenes/SerpentWorld.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/gl/GlRenderer.h"

namespace Tarvix::App {

WindowSession::~WindowSession() {
    stage_.reset();
    renderer_.reset();
    window_.reset();
}

std::unique_ptr<WindowSession> WindowSession::Open(const GameOptions& options, const engine::platform::WindowSettings& window,
                                                   std::string& error, int& exitCode) {
    exitCode = 1;
    std::unique_ptr<WindowSession> s(new WindowSession());
    s->window_ = engine::platform::sdl::SdlWindow::Open("Tarvix", window, error);
    if (!s->window_) return nullptr;
    try {
        s->renderer_ = std::make_unique<engine::render::gl::GlRenderer>();
    } catch (const std::exception& e) {
        error = std::string("the renderer cannot start: ") + e.what();
        return nullptr;
    }
    engine::core::Log::Info("Renderer: {}", engine::render::gl::GlRenderer::Description());
    try {
        s->stage_ = std::make_unique<CombatWorld>();
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
    CombatWorld& stage = *s->stage_;
    if (options.seed != 0 && options.seed != stage.seed) {
        if (!stage.game.pathGenerator->IsPathValid(options.seed)) {
            error = "seed " + std::to_string(options.seed) + " gives no valid road; a stage never starts on it";
            exitCode = 2;
            return nullptr;
        }
        stage.BuildRoad(options.seed);
    }
    engine::core::World& world = stage.world;
    LookTextures::Register(world.System<engine::render::TextureLibrary>());
    world.System<engine::render::RenderSettings>().backgroundColor = LookPalette::BACKGROUND;
    auto& rendering = world.System<engine::render::RenderSystem>();
    rendering.SetRenderer(s->renderer_.get());
    rendering.SetFonts(engine::render::FontSet::Find({AssetsFolder::File("fonts")}));

    // The player's touches turn the player character; the autoplayer goes on aiming between them.
    engine::core::GameObject& player = *stage.combat.player;
    player.AddComponent<engine::platform::PlayerInput>();
    player.AddComponent<PlayerTouch>().playerController = stage.combat.playerController;

    engine::core::GameObject& practice = world.CreateGameObject("Practice");
    practice.SetActive(false);
    auto& round = practice.AddComponent<PracticeRound>();
    round.stage = &stage;
    round.stageNumber = PRACTICE_STAGE;
    practice.SetActive(true);
    round.Begin();
    s->round_ = &round;
    exitCode = 0;
    return s;
}

}  // namespace Tarvix::App
