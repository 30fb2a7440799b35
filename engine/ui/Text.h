#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A text drawn in the object's rectangle with the game's font (or a named one), placed by its alignment.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight
    };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    static constexpr Color DEFAULT_COLOR{0.196078435f, 0.196078435f, 0.196078435f, 1.0f};

    Text() : Graphic(DEFAULT_COLOR) {}

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    // Canvas units; at least 1 (smaller values are raised to 1).
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    // Font asset name; empty is the game's default font.
    const std::string& font() const { return font_; }
    void SetFont(std::string name) { font_ = std::move(name); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { fontStyle_ = s; }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment a) { alignment_ = a; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }

private:
    std::string text_;
    int fontSize_ = 14;
    std::string font_;
    FontStyle fontStyle_ = FontStyle::Normal;
    Alignment alignment_ = Alignment::UpperLeft;
    float lineSpacing_ = 1.0f;
};

}  // namespace engine::ui
