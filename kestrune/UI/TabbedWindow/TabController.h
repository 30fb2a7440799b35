#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kestrune/UI/TabbedWindow/TabView.h"

namespace Kestrune::UI::TabbedWindow {

// Switches between the pages of a tabbed window: a click on a tab's button shows that tab and hides the
// others. It selects no tab by itself; the window starts as the scene left it.
class TabController : public engine::core::Component {
public:
    std::vector<engine::core::Ref<TabView>> tabs;

    // Shows the tab at `index` and hides every other one; an index outside the list hides them all.
    void SwitchToTab(int index);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Start() override;

private:
    engine::core::Subscriptions tabClicks_;
};

}  // namespace Kestrune::UI::TabbedWindow
