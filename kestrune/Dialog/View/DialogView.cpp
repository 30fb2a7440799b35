/*
 * Fills in a confirmation dialog, binds its two buttons and animates it in and out. ShowDialog
 * sets texts and listeners, then OpenPopup grows the panel. A click runs the caller's action and
 * then ClosePopup, which shrinks the panel and unbinds the buttons. Opening and closing share
 * their tween targets, so each first kills what the other may have left running.
 */
#include "kestrune/Dialog/View/DialogView.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Kestrune::Dialog::View {

using engine::tween::Ease;
using engine::tween::Tweens;

void DialogView::ShowDialog(const std::string& title, const std::string& message, const std::string& confirmText,
                            const std::string& cancelText, std::function<void()> onConfirm,
                            std::function<void()> onCancel) {
    if (titleText) titleText->SetText(title);
    if (messageText) messageText->SetText(message);
    if (confirmButtonText) confirmButtonText->SetText(confirmText);
    if (cancelButtonText) cancelButtonText->SetText(cancelText);
    // The listeners hold a Ref instead of this, because the caller's action may destroy the view
    // before ClosePopup is due.
    engine::core::Ref<DialogView> self(this);
    auto wire = [self](engine::ui::Button* button, std::function<void()> action) {
        if (button == nullptr) return;
        button->onClick.RemoveAllListeners();
        button->onClick.Subscribe([self, action = std::move(action)] {
            // An empty action is allowed; the button then just closes the dialog.
            if (action) action();
            if (auto* v = self.get()) v->ClosePopup();
        });
    };
    wire(confirmButton.get(), std::move(onConfirm));
    wire(cancelButton.get(), std::move(onCancel));
    OpenPopup();
}

void DialogView::OpenPopup() {
    SetBackgroundActive(true);
    if (!dialogPanel) return;
    auto& tweens = world().System<engine::tween::TweenManager>();
    engine::core::Transform& panel = dialogPanel->transform();
    // A closing tween left alive would go on shrinking the panel and switch it off after
    // reopening.
    tweens.Kill(panel);
    panel.SetLocalScale({0.0f, 0.0f, 0.0f});
    dialogPanel->SetActive(true);
    Tweens::Scale(tweens, panel, 1.0f, POPUP_SECONDS).SetEase(Ease::OutBack);
}

void DialogView::ClosePopup() {
    SetBackgroundActive(false);
    if (dialogPanel) {
        auto& tweens = world().System<engine::tween::TweenManager>();
        engine::core::Transform& panel = dialogPanel->transform();
        tweens.Kill(panel);
        // The panel stays active until the shrink ends, 0.4 seconds later; the callback has its
        // own Ref and does not need the view.
        engine::core::Ref<engine::core::GameObject> target = dialogPanel;
        Tweens::Scale(tweens, panel, 0.0f, POPUP_SECONDS).SetEase(Ease::InBack).OnComplete([target] {
            if (target) target->SetActive(false);
        });
    }
    // Unbound at once, not at the end of the shrink, so a second click on the still visible panel
    // runs no action.
    if (confirmButton) confirmButton->onClick.RemoveAllListeners();
    if (cancelButton) cancelButton->onClick.RemoveAllListeners();
}

void DialogView::SetBackgroundActive(bool active) {
    if (!dialogBackground) return;
    engine::ui::CanvasGroup& group = *dialogBackground;
    group.gameObject().SetActive(active);
    auto& tweens = world().System<engine::tween::TweenManager>();
    // An older fade would keep pulling the alpha towards its own target.
    tweens.Kill(group);
    Tweens::Fade(tweens, group, active ? 1.0f : 0.0f, FADE_SECONDS);
    group.SetInteractable(active);
    group.SetBlocksRaycasts(active);
}

void DialogView::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(dialogBackground);
    map.Remap(dialogPanel);
    map.Remap(titleText);
    map.Remap(messageText);
    map.Remap(confirmButton);
    map.Remap(cancelButton);
    map.Remap(confirmButtonText);
    map.Remap(cancelButtonText);
}

}  // namespace Kestrune::Dialog::View
