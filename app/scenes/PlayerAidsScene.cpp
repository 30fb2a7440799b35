/*
 * Adds the player aids on top of a finished game: it builds their screens, puts the aid components
 * on one inactive object, and fills them with references taken from the other scenes. Those
 * references are copied during the call, so the flow, the menu and the rest must be built
 * beforehand. Practice mode, the accessibility settings and the look come first because later
 * components refer to them. Keyboard keys for the screens are attached next, and activating the
 * holder comes last.
 */
#include "app/scenes/PlayerAidsScene.h"

#include "app/content/PaletteAsset.h"
#include "engine/core/World.h"
#include "engine/ui/ScreenKeys.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::platform::Key;

namespace {

// Gives null both for an unset reference and for an object without a button, so callers need no
// check of their own.
engine::ui::Button* ButtonOf(const Ref<engine::ui::RectTransform>& rect) {
    return rect ? rect->gameObject().GetComponent<engine::ui::Button>() : nullptr;
}

// A missing screen is skipped without error. `main` may be null, which leaves a screen with
// shortcuts alone, as the card screen has.
void AddKeys(GameObject* screen, engine::ui::Selectable* main, std::vector<engine::ui::ScreenKeys::Shortcut> shortcuts = {}) {
    if (screen == nullptr) return;
    auto& keys = screen->AddComponent<engine::ui::ScreenKeys>();
    keys.mainButton = Ref<engine::ui::Selectable>(main);
    keys.shortcuts = std::move(shortcuts);
}

}  // namespace

// Each key component sits on the screen's own object rather than on the aids' holder, so it is
// shown and hidden along with that screen.
void PlayerAidsScene::AddScreenKeys(const FlowScene& flow, const MenuScene& menu, const PlayerAidsScreens& screens) {
    AddKeys(menu.menu.root.get(), menu.menu.playButton.get());
    AddKeys(menu.settings.window.get(), menu.settings.closeButton.get());
    AddKeys(menu.shop.window.get(), menu.shop.closeButton.get());
    for (const auto& panel : {flow.endGameScreen.winPanel, flow.endGameScreen.losePanel})
        if (panel) AddKeys(&panel->gameObject(), ButtonOf(panel->skipButton));
    std::vector<engine::ui::ScreenKeys::Shortcut> cards;
    const Key numbers[] = {Key::Digit1, Key::Digit2, Key::Digit3};
    // Keys follow the slot's position: if the second view is empty, the first and third cards
    // still answer to 1 and 3. The limit of 3 matches the size of `numbers`, so raising it means
    // extending that array too.
    for (std::size_t i = 0; i < flow.cardScreen.cardViews.size() && i < 3; ++i)
        if (const auto& view = flow.cardScreen.cardViews[i])
            cards.push_back({numbers[i], Ref<engine::ui::Selectable>(view->gameObject().GetComponent<engine::ui::Button>())});
    cards.push_back({Key::R, Ref<engine::ui::Selectable>(flow.cardScreen.rerollButton.get())});
    // No main button is named here, so no card is favoured over another.
    AddKeys(flow.cardScreen.background.get(), nullptr, std::move(cards));
    AddKeys(screens.pausedOverlay.get(), screens.resumeButton.get());
}

PlayerAidsScene PlayerAidsScene::Build(engine::core::World& world, const GameServices& services, const ShellScene& shell,
                                       const GameScene& game, const SerpentScene& serpent, const CombatScene& combat, const FlowScene& flow,
                                       const MenuScene& menu, const DamageMeter& meter) {
    PlayerAidsScene s;
    s.screens = PlayerAidsScreensBuilder::Build(world.MainScene());
    // One immutable palette, shared by the returned scene and the look component.
    s.safePalette = std::make_shared<const Accessibility::Model::Palette>(PaletteAsset::LoadDefault().ColorBlindSafe());
    GameObject& holder = world.MainScene().CreateGameObject("Player Aids");
    // Keeps components from waking half wired; KeyboardPlay, for one, subscribes to the back key
    // as soon as it is enabled.
    holder.SetActive(false);

    auto& practice = holder.AddComponent<Game::Controller::PracticeMode>();
    practice.gameController = flow.gameController;
    practice.endGameController = flow.endGameController;
    practice.pathGenerator = game.pathGenerator;
    practice.uiManager = menu.uiManager;
    practice.playerData = services.playerData;
    s.practice = Ref(&practice);

    auto& a11y = holder.AddComponent<Accessibility::Controller::AccessibilitySettings>();
    a11y.storedSettings = services.online.storedSettings;
    s.accessibility = Ref(&a11y);

    auto& look = holder.AddComponent<AccessibilityLook>();
    look.settings = Ref(&a11y);
    look.damageTexts = serpent.texts;
    // A plain pointer into the content, which therefore has to outlive this component; the end
    // panel report below holds the same one.
    look.damageTypes = &services.content.combat.skills.damageTypes;
    look.safePalette = s.safePalette;
    look.window = menu.settings;
    s.look = Ref(&look);

    // Refers to the practice, accessibility and look components, so it has to be added after all
    // three.
    auto& report = holder.AddComponent<EndPanelReport>();
    report.serpent = serpent.serpent;
    report.gameController = flow.gameController;
    report.practice = Ref(&practice);
    report.accessibility = Ref(&a11y);
    report.winPanel = flow.endGameScreen.winPanel;
    report.losePanel = flow.endGameScreen.losePanel;
    report.winChart = flow.endGameScreen.winChart;
    report.loseChart = flow.endGameScreen.loseChart;
    // Stored as an address, not a copy: the meter passed to Build must stay alive and in place for
    // as long as the report uses it.
    report.meter = &meter;
    report.damageTypes = &services.content.combat.skills.damageTypes;
    report.skills = services.content.combat.skills.skills;
    report.look = Ref(&look);
    s.report = Ref(&report);

    auto& pause = holder.AddComponent<FocusPause>();
    pause.gameController = flow.gameController;
    pause.playerInput = flow.playerInput;
    pause.overlay = s.screens.pausedOverlay;
    pause.resumeButton = s.screens.resumeButton;
    pause.connection = shell.connection;
    // The group of the game's soundtrack, while the UI manager's mixer is the menu soundtrack's
    // group.
    pause.music = services.content.audio.Uses().gameSoundtrack.group;
    s.focusPause = Ref(&pause);

    auto& keyboard = holder.AddComponent<KeyboardPlay>();
    keyboard.playerController = combat.playerController;
    // KeyboardPlay projects its aimed ground point through this camera to get the touch position.
    keyboard.camera = game.camera;
    keyboard.gameController = flow.gameController;
    // These three must belong together: the back key checks whether this window is visible to
    // choose between the two buttons that follow.
    keyboard.settingsWindow = menu.settings.window;
    keyboard.settingsButton = menu.menu.settingsButton;
    keyboard.settingsCloseButton = menu.settings.closeButton;
    s.keyboard = Ref(&keyboard);

    auto& ring = holder.AddComponent<FocusRing>();
    ring.ring = s.screens.focusRing;
    s.focusRing = Ref(&ring);

    auto& road = holder.AddComponent<RoadPracticePage>();
    road.gameController = flow.gameController;
    road.practice = Ref(&practice);
    road.stageBanner = s.screens.practiceBanner;
    road.window = menu.settings;
    s.roadPage = Ref(&road);

    // Needs the overlay and resume button from `s.screens`, besides the finished flow and menu.
    AddScreenKeys(flow, menu, s.screens);
    holder.SetActive(true);
    return s;
}

}  // namespace Tarvix::App
