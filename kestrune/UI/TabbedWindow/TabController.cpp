/*
 * Connects each tab's button to its position in the list and switches pages by that position.
 * Start subscribes to the clicks, and every click ends in SwitchToTab, which passes over the whole
 * list so that no earlier selection has to be remembered.
 */
#include "kestrune/UI/TabbedWindow/TabController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/Button.h"

namespace Kestrune::UI::TabbedWindow {

void TabController::Start() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        TabView* tab = tabs[i].get();
        engine::ui::Image* image = tab != nullptr ? tab->tabButton.get() : nullptr;
        auto* button = image != nullptr ? image->GetComponent<engine::ui::Button>() : nullptr;
        if (button == nullptr) {
            engine::core::Log::Error("Tab {} of {} has no button to select it.", i, gameObject().name());
            // Skipping a tab without a button does not renumber the others, and SwitchToTab can
            // still show it.
            continue;
        }
        const int index = static_cast<int>(i);
        tabClicks_.Add(button->onClick, [this, index] { SwitchToTab(index); });
    }
}

void TabController::SwitchToTab(int index) {
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (TabView* tab = tabs[i].get()) tab->SetActive(static_cast<int>(i) == index);
}

void TabController::RemapReferences(const engine::core::ReferenceMap& map) {
    for (auto& tab : tabs) map.Remap(tab);
}

}  // namespace Kestrune::UI::TabbedWindow
