/*
 * Applies a tab's state to its button picture and its page; each is skipped on its own when its
 * reference is empty, so the other still changes.
 */
#include "kestrune/UI/TabbedWindow/TabView.h"

#include "engine/core/ReferenceMap.h"

namespace Kestrune::UI::TabbedWindow {

void TabView::SetActive(bool isActive) {
    if (engine::ui::Image* image = tabButton.get()) image->SetSprite(isActive ? activeTabSprite : inactiveTabSprite);
    if (engine::core::GameObject* page = tabContent.get()) page->SetActive(isActive);
}

void TabView::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(tabButton);
    map.Remap(tabContent);
}

}  // namespace Kestrune::UI::TabbedWindow
