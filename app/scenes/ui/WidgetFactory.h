#pragma once

#include <string>

#include "app/content/StyleAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Tarvix::App {

// Makes the widgets the interface screens are built of (rectangles, pictures, rounded panels with their soft
// drop shadow, icons, labels, rounded buttons with an optional icon, numbers that pop), in one scene, placed in
// canvas units and drawn in the world's interface style (UiStyle).
class WidgetFactory {
public:
    using Vector2 = engine::math::Vector2;
    using Color = engine::math::Color;

    // Where a widget sits in its parent: anchors and pivot as fractions, size and position in canvas units.
    struct Layout {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 size{100.0f, 100.0f};
        Vector2 position{0.0f, 0.0f};
    };
    // Centred on the point of the parent given by `anchor`, moved by `position`.
    static Layout At(Vector2 anchor, Vector2 size, Vector2 position = {0.0f, 0.0f});
    // Filling the parent.
    static Layout Stretched();
    // A full-width band hanging from the parent's top edge, `inset` below it.
    static Layout TopBand(float height, float inset);

    struct LabelledButton {
        engine::ui::Button& button;
        engine::ui::Image& image;
        engine::ui::Text& label;
    };

    explicit WidgetFactory(engine::core::Scene& scene);

    const StyleAsset& style() const { return style_; }
    // The atlas's rounded picture of that corner radius (16, 32 or 64 canvas units).
    static engine::ui::Sprite Rounded(int radius);

    // A canvas of its own at the scene's top, drawn by `sortingOrder` among the others (an overlay).
    engine::core::GameObject& Canvas(const std::string& name, int sortingOrder);
    // An interface object with its layout rectangle.
    engine::core::GameObject& Node(const std::string& name, engine::core::Transform& parent, const Layout& layout);
    // A picture (a flat colour without a sprite); `takesTouches` false lets presses through it.
    engine::ui::Image& Picture(const std::string& name, engine::core::Transform& parent, const Layout& layout,
                               Color colour, engine::ui::Sprite sprite = {}, bool takesTouches = true);
    // A centred text that never takes touches.
    engine::ui::Text& Label(const std::string& name, engine::core::Transform& parent, const Layout& layout,
                            const std::string& text, int fontSize, Color colour, bool bold = true);
    // A coloured, rounded button with its shadow and a centred label filling it.
    LabelledButton Button(const std::string& name, engine::core::Transform& parent, const Layout& layout,
                          const std::string& text, Color colour, Color textColour, int fontSize);
    // The same with an icon of the interface atlas before the label; the label keeps the rest of the width.
    LabelledButton IconButton(const std::string& name, engine::core::Transform& parent, const Layout& layout,
                              const std::string& text, const char* icon, Color colour, Color textColour, int fontSize);
    // A rounded panel of the style's radius (or `radius`) with the style's drop shadow under it.
    engine::ui::Image& Panel(const std::string& name, engine::core::Transform& parent, const Layout& layout, Color colour,
                             int radius = 0, bool takesTouches = true);
    // A band across the top of a rounded panel in `colour`: round where the panel is, square along its lower
    // edge. Children of the returned image sit on the band.
    engine::ui::Image& Header(const std::string& name, engine::core::Transform& panel, float height, Color colour);
    // A picture of the interface atlas kept in its proportions, never taking touches.
    engine::ui::Image& Icon(const std::string& name, engine::core::Transform& parent, const Layout& layout, const char* icon,
                            Color colour);
    // Gives an image the style's drop shadow.
    void Shadow(engine::ui::Image& image) const;
    // Makes the label pop whenever its text changes.
    void Pop(engine::ui::Text& label) const;

    // A bar that fills from the left with `fill` over a `track` of its own colour, showing 0 to 1; the player does
    // not move it.
    engine::ui::Slider& Bar(const std::string& name, engine::core::Transform& parent, const Layout& layout, Color track,
                            Color fill);

    static void Place(engine::ui::RectTransform& rect, const Layout& layout);

private:
    engine::core::Scene& scene_;
    const StyleAsset& style_;
};

}  // namespace Tarvix::App
