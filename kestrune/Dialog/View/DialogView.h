/*
 * Declares the view that shows a confirmation dialog and animates its panel and background.
 * ShowDialog is the entry point: it fills in the dialog, binds the buttons and opens the popup.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Kestrune::Dialog::View {

// A confirmation dialog: title, message and two buttons. Each showing replaces the buttons' listeners and each
// closing removes them, so actions never pile up.
class DialogView : public engine::core::Component {
public:
    // Seconds for the panel to grow and, separately, to shrink.
    static constexpr float POPUP_SECONDS = 0.4f;
    static constexpr float FADE_SECONDS = 0.2f;

    // Any of these references may be empty; the methods skip the part that is not set.
    engine::core::Ref<engine::ui::CanvasGroup> dialogBackground;
    engine::core::Ref<engine::core::GameObject> dialogPanel;
    engine::core::Ref<engine::ui::Text> titleText;
    engine::core::Ref<engine::ui::Text> messageText;
    engine::core::Ref<engine::ui::Button> confirmButton;
    engine::core::Ref<engine::ui::Button> cancelButton;
    engine::core::Ref<engine::ui::Text> confirmButtonText;
    engine::core::Ref<engine::ui::Text> cancelButtonText;

    void ShowDialog(const std::string& title, const std::string& message, const std::string& confirmText,
                    const std::string& cancelText, std::function<void()> onConfirm, std::function<void()> onCancel);
    // Opens with the texts and listeners as they stand; ShowDialog sets them first.
    void OpenPopup();
    void ClosePopup();
    void SetBackgroundActive(bool active);

    void RemapReferences(const engine::core::ReferenceMap& map) override;
};

}  // namespace Kestrune::Dialog::View
