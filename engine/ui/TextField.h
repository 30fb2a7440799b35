#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A one-line text entry: a press gives it the keyboard (KeyboardNavigation), typed text goes in at the end,
// Backspace takes the last character off, Enter submits and Escape lets the keyboard go. Its label shows the
// value with a caret while it has the keyboard, or the placeholder while empty. Control characters are never
// taken, and the value holds at most maxLength bytes.
class TextField : public Selectable {
public:
    static constexpr const char* CARET = "|";

    engine::core::Ref<Text> label;
    std::string placeholder;
    std::size_t maxLength = 32;

    // The value after every change, and when Enter is pressed.
    engine::core::Event<const std::string&> onChanged;
    engine::core::Event<const std::string&> onSubmit;

    TextField() = default;
    TextField(const TextField& other)
        : Selectable(other), label(other.label), placeholder(other.placeholder), maxLength(other.maxLength), value_(other.value_) {}
    TextField& operator=(const TextField&) = delete;

    const std::string& value() const { return value_; }
    void SetValue(std::string_view value);
    void Insert(std::string_view text);
    void Backspace();
    void Submit();
    bool hasKeyboard() const;

    void OnPointerClick(Vector2 screen) override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

    // Engine side: the keyboard came or went.
    void KeyboardChanged() { Show(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    std::string value_;
};

}  // namespace engine::ui
