#pragma once

#include <string_view>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/Key.h"

namespace engine::core {
class World;
}

namespace engine::ui {

class ScreenKeys;
class Selectable;
class TextField;

// The interface's keyboard, a world system handed the keys by the world's input before the game hears them.
// A text field that has the keyboard takes the typing: text, Backspace, Enter (submit), Ctrl+V (the clipboard's
// text) and Escape or the back key (it lets the keyboard go). Otherwise Space, Enter and the shortcut keys go to
// the screen on top: of the screens shown (ScreenKeys), the one shown last whose widget for the key a press at
// its middle would reach (nothing lies over it there). The main button of that screen is the focused widget;
// the focus is shown from the first key press until the pointer is used again.
class KeyboardNavigation : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Input;

    explicit KeyboardNavigation(engine::core::World& world);
    void Step(engine::core::World&) override {}

    // True when the key was taken here.
    bool KeyDown(engine::platform::Key key, bool control = false);
    void Text(std::string_view text);
    // The back key: true when it only took the keyboard from a text field.
    bool Back();
    // A press of the pointer: the focus is no longer shown.
    void PointerUsed() { focusShown_ = false; }

    void Focus(TextField* field);
    TextField* focusedField() const;

    // The screen the keys go to now, null when none is shown or reachable.
    ScreenKeys* TopScreen() const;
    // Its main button, when a press can reach it.
    Selectable* Focused() const;
    bool focusShown() const { return focusShown_; }

    // Whether a press at the widget's middle would reach it: it takes presses and nothing lies over it there.
    bool Reachable(const Selectable& widget) const;
    // What a click on the widget does.
    static void Press(Selectable& widget);

    // Engine side: the screens shown, in the order they were shown.
    void Add(ScreenKeys& screen);
    void Remove(ScreenKeys& screen);

private:
    engine::core::World& world_;
    std::vector<ScreenKeys*> screens_;
    engine::core::Ref<TextField> field_;
    bool focusShown_ = false;
};

}  // namespace engine::ui
