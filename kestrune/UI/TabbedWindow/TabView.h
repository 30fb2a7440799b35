#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Kestrune::UI::TabbedWindow {

// One tab of a tabbed window: its button's picture and the page it shows.
class TabView : public engine::core::Component {
public:
    engine::ui::Sprite activeTabSprite;
    engine::ui::Sprite inactiveTabSprite;
    // The tab's button image; its object carries the button that selects the tab.
    engine::core::Ref<engine::ui::Image> tabButton;
    engine::core::Ref<engine::core::GameObject> tabContent;

    // Shows the active or inactive picture on the button and shows or hides the page.
    void SetActive(bool isActive);

    void RemapReferences(const engine::core::ReferenceMap& map) override;
};

}  // namespace Kestrune::UI::TabbedWindow
