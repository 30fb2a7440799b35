/*
 * Sends key presses and typed text either to the text field that has the keyboard or to a widget
 * on one of the registered screens. KeyDown tries the field first; when there is none, or it is
 * inactive, it walks the screens from the last added to the first and presses the widget bound to
 * the key. A raycast at the widget's middle decides whether it may be pressed, so covered widgets
 * stay out of reach. Screens are held as plain pointers, so each has to be removed before it is
 * destroyed.
 */
#include "engine/ui/KeyboardNavigation.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenKeys.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextField.h"

namespace engine::ui {

using engine::platform::Key;

KeyboardNavigation::KeyboardNavigation(engine::core::World& world) : world_(world) { screens_.reserve(16); }

void KeyboardNavigation::Add(ScreenKeys& screen) {
    // Removing first keeps a screen in the list only once and moves one that is added again to the
    // end, which counts as the top.
    Remove(screen);
    screens_.push_back(&screen);
}

void KeyboardNavigation::Remove(ScreenKeys& screen) {
    auto it = std::find(screens_.begin(), screens_.end(), &screen);
    if (it != screens_.end()) screens_.erase(it);
}

TextField* KeyboardNavigation::focusedField() const { return field_.get(); }

void KeyboardNavigation::Focus(TextField* field) {
    TextField* before = field_.get();
    if (before == field) return;
    // The reference changes before either field is told, so a field that asks for focusedField()
    // in KeyboardChanged() already gets the new one.
    field_.Reset(field);
    if (before != nullptr) before->KeyboardChanged();
    if (field != nullptr) field->KeyboardChanged();
}

bool KeyboardNavigation::Reachable(const Selectable& widget) const {
    if (!widget.IsInteractable()) return false;
    const RectTransform* rect = widget.rectTransform();
    if (rect == nullptr) return false;
    Graphic* hit = world_.System<EventSystem>().Raycast(rect->screenRect().center());
    return hit != nullptr && EventSystem::FindSelectable(hit->gameObject()) == &widget;
}

void KeyboardNavigation::Press(Selectable& widget) {
    const RectTransform* rect = widget.rectTransform();
    widget.OnPointerClick(rect != nullptr ? rect->screenRect().center() : engine::math::Vector2{});
}

ScreenKeys* KeyboardNavigation::TopScreen() const {
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
        ScreenKeys* screen = *it;
        // One reachable widget is enough; a screen whose widgets are all covered is passed over
        // for the one below it.
        if (Selectable* main = screen->mainButton.get(); main != nullptr && Reachable(*main)) return screen;
        for (const ScreenKeys::Shortcut& s : screen->shortcuts)
            if (Selectable* target = s.target.get(); target != nullptr && Reachable(*target)) return screen;
    }
    return nullptr;
}

Selectable* KeyboardNavigation::Focused() const {
    ScreenKeys* screen = TopScreen();
    Selectable* main = screen != nullptr ? screen->mainButton.get() : nullptr;
    return main != nullptr && Reachable(*main) ? main : nullptr;
}

bool KeyboardNavigation::KeyDown(Key key, bool control) {
    // An active field takes each key, even one it has no use for, so shortcuts stay silent while
    // the player types.
    if (TextField* field = field_.get(); field != nullptr && field->isActiveAndEnabled()) {
        switch (key) {
            case Key::Backspace: field->Backspace(); return true;
            case Key::Enter: field->Submit(); return true;
            case Key::Escape: Focus(nullptr); return true;
            case Key::V:
                if (control) field->Insert(world_.System<engine::platform::Clipboard>().Text());
                return true;
            // Everything else types (its text comes as text) or is left to the field.
            default: return true;
        }
    }
    // Set before a target is looked for, so a key that presses nothing still makes the focus
    // visible.
    focusShown_ = true;
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
        Selectable* target = (*it)->TargetOf(key);
        if (target == nullptr) continue;
        if (!Reachable(*target)) continue;
        // The topmost screen only: a key whose widget is covered there does nothing.
        if (TopScreen() != *it) return false;
        Press(*target);
        return true;
    }
    return false;
}

void KeyboardNavigation::Text(std::string_view text) {
    if (TextField* field = field_.get(); field != nullptr && field->isActiveAndEnabled()) field->Insert(text);
}

bool KeyboardNavigation::Back() {
    if (field_.get() == nullptr) return false;
    Focus(nullptr);
    return true;
}

}  // namespace engine::ui
