#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Key.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// What the keyboard does on one screen: Space or Enter presses its main button, and each shortcut key presses
// its widget. Put on the screen's root; it counts while the root is shown and the topmost screen whose widgets a
// press can reach wins (KeyboardNavigation). A press by key is the click a pointer would make.
class ScreenKeys : public engine::core::Component {
public:
    struct Shortcut {
        engine::platform::Key key = engine::platform::Key::Unknown;
        engine::core::Ref<Selectable> target;
    };

    engine::core::Ref<Selectable> mainButton;
    std::vector<Shortcut> shortcuts;

    ScreenKeys() = default;
    ScreenKeys(const ScreenKeys& other) : Component(other), mainButton(other.mainButton), shortcuts(other.shortcuts) {}
    ScreenKeys& operator=(const ScreenKeys&) = delete;

    // The widget a key presses here (Space and Enter: the main button); null when none.
    Selectable* TargetOf(engine::platform::Key key) const;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
