#include "app/game/WindowSession.h"

#include <stdexcept>

#include "app/content/AssetsFolder.h"
#include "app/content/ContentError.h"
#include "app/game/ReviewPromptOverlay.h"
#include "app/game/RewardedVideoOverlay.h"
#include "app/scenes/GameWorld.h"
#include "app/scenes/LookPalette.h"
#include "app/scenes/LookTextures.h"
#include "app/scenes/ui/ContentIcons.h"
#include "app/scenes/ui/UiStyle.h"
#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/gl/GlRenderer.h"

namespace Tarvix::App {

WindowSession::~WindowSession() {
    game_.reset();
    videos_.reset();
    reviews_.reset();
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

    GameWorld::Options world;
    world.dataFolder = engine::platform::DataFolder(options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir)
                                                                    : std::nullopt);
    world.services = options.services;
    if (options.seed != 0) world.newRecordSeed = options.seed;
    if (options.startStage != 0) world.newRecordStage = options.startStage;
    try {
        s->game_ = std::make_unique<GameWorld>(std::move(world));
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    } catch (const std::invalid_argument& e) {
        error = e.what();
        exitCode = 2;
        return nullptr;
    }
    GameWorld& game = *s->game_;
    if (options.road) {
        Game::Controller::PracticeMode::Checked road = game.aids.practice->Check(*options.road);
        if (!road.ok) {
            error = "--road: \"" + *options.road + "\": " + road.message;
            exitCode = 2;
            return nullptr;
        }
    }
    engine::core::World& w = game.world;
    LookTextures::Register(w.System<engine::render::TextureLibrary>());
    w.System<engine::render::RenderSettings>().backgroundColor = LookPalette::BACKGROUND;
    auto& rendering = w.System<engine::render::RenderSystem>();
    rendering.SetRenderer(s->renderer_.get());
    rendering.SetFonts(engine::render::FontSet::Find({AssetsFolder::File("fonts")}));
    rendering.SetPictureResolver(&ContentIcons::For);

    // In the window a rewarded video is watched: an overlay with a countdown and a close button takes the place
    // of the stand-in's instant answer. It is in place before the ad wrapper first initialises (at the record's
    // load), so the wrapper only ever meets this one.
    s->videos_ = RewardedVideoOverlay::Create(w, UiStyle::Of(w).videoSeconds);
    if (auto* mediation = game.menu.adMediation.get()) mediation->sdk = s->videos_;
    // The store's review prompt opens in the window too, over the game, until the player answers it.
    s->reviews_ = ReviewPromptOverlay::Create(w);
    if (auto* rate = game.menu.rateUs.get()) rate->reviewService = s->reviews_;

    // Copying a road code puts it on the desktop's clipboard, and pasting into a text field reads it.
    w.System<engine::platform::Clipboard>().SetBackend(
        {[](const std::string& text) { return engine::platform::sdl::SdlWindow::SetClipboardText(text); },
         [] { return engine::platform::sdl::SdlWindow::ClipboardText(); }});

    exitCode = 0;
    return s;
}

}  // namespace Tarvix::App
