/*
 * Edits one line of text held as bytes and keeps a label in step with it. Typed text and assigned
 * values share Insert, which filters and limits them, and edits redraw the label before onChanged
 * is raised. Focus is asked of KeyboardNavigation each time rather than stored here.
 */
#include "engine/ui/TextField.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/ui/KeyboardNavigation.h"

namespace engine::ui {

void TextField::SetValue(std::string_view value) {
    value_.clear();
    Insert(value);
    // Insert returns early on empty text, so clearing the field is shown and reported here.
    if (value.empty()) {
        Show();
        onChanged.Invoke(value_);
    }
}

void TextField::Insert(std::string_view text) {
    bool changed = false;
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || value_.size() >= maxLength) continue;
        value_ += c;
        changed = true;
    }
    if (!changed) return;
    Show();
    onChanged.Invoke(value_);
}

void TextField::Backspace() {
    if (value_.empty()) return;
    // A whole UTF-8 character: its continuation bytes go with it.
    while (!value_.empty() && (static_cast<unsigned char>(value_.back()) & 0xC0) == 0x80) value_.pop_back();
    // Takes the lead byte, or a plain ASCII one: for the bytes C3 A9 the loop removed A9 and this
    // removes C3.
    if (!value_.empty()) value_.pop_back();
    Show();
    onChanged.Invoke(value_);
}

void TextField::Submit() {
    if (IsInteractable()) onSubmit.Invoke(value_);
}

bool TextField::hasKeyboard() const { return world().System<KeyboardNavigation>().focusedField() == this; }

void TextField::OnPointerClick(Vector2) {
    if (IsInteractable()) world().System<KeyboardNavigation>().Focus(this);
}

void TextField::OnEnable() { Show(); }

void TextField::OnDisable() {
    Selectable::OnDisable();
    auto& keys = world().System<KeyboardNavigation>();
    // Only the holder lets go, so disabling one field leaves another field's focus alone.
    if (keys.focusedField() == this) keys.Focus(nullptr);
}

void TextField::Show() {
    Text* shown = label.get();
    if (shown == nullptr) return;
    const bool focused = isActiveAndEnabled() && hasKeyboard();
    if (value_.empty() && !focused) shown->SetText(placeholder);
    else shown->SetText(focused ? value_ + CARET : value_);
}

void TextField::RemapReferences(const engine::core::ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(label);
}

}  // namespace engine::ui
