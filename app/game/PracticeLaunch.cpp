/*
 * Starts a practice stage once a series of menu checks has passed; a failed check changes nothing,
 * so a caller can simply try again on a later frame.
 */
#include "app/game/PracticeLaunch.h"

#include "app/scenes/GameWorld.h"

namespace Tarvix::App {

bool PracticeLaunch::TryStart(GameWorld& game, const std::string& code) {
    const auto* ui = game.menu.uiManager.get();
    const auto* flow = game.flow.gameController.get();
    const ShellScene& shell = game.shell;
    if (ui == nullptr || flow == nullptr || !ui->IsMainMenuShown() || !flow->IsReadyToPlay()) return false;
    if (shell.loading && shell.loading->IsShown()) return false;
    if (shell.terms.root && shell.terms.root->activeInHierarchy()) return false;
    if (shell.dialog.view && shell.dialog.view->dialogPanel && shell.dialog.view->dialogPanel->activeInHierarchy()) return false;
    if (game.menu.settings.window && game.menu.settings.window->activeInHierarchy()) return false;
    // Start needs somewhere to put its message; the caller learns only whether it started.
    std::string message;
    return game.aids.practice && game.aids.practice->Start(code, message);
}

}  // namespace Tarvix::App
