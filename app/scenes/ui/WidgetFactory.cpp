/*
 * Creates interface objects in one scene and gives them the world's style. Node is the base of
 * every widget with a layout: it creates the object, parents it and applies the rectangle. Picture
 * and Label add a graphic to a node, and the larger widgets (panels, headers, icons, buttons,
 * bars) are composed from those. Children that only decorate are made not to take touches, so a
 * press reaches the image that carries the control. What is returned are references to components
 * living in the scene, which the factory does not own.
 */
#include "app/scenes/ui/WidgetFactory.h"

#include "app/scenes/ui/NumberPop.h"
#include "app/scenes/ui/UiStyle.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/Canvas.h"

namespace Tarvix::App {

// Both members are references, the style being the one held by the world's UiStyle system, so a
// factory must not outlive its scene or world. Builders keep it as a local.
WidgetFactory::WidgetFactory(engine::core::Scene& scene) : scene_(scene), style_(UiStyle::Of(scene)) {}

engine::ui::Sprite WidgetFactory::Rounded(int radius) {
    using engine::render::UiAtlas;
    // A radius is taken down to the nearest picture available: 48 uses the 32 picture and 100 the
    // 64 one. Anything below 32 uses 16, even a smaller radius.
    const char* name = radius >= 64 ? UiAtlas::ROUNDED_64 : radius >= 32 ? UiAtlas::ROUNDED_32 : UiAtlas::ROUNDED_16;
    // Two corners plus 4 for the middle part that slicing stretches: radius 16 gives 36, 32 gives
    // 68 and 64 gives 132.
    const int size = (radius >= 64 ? 64 : radius >= 32 ? 32 : 16) * 2 + 4;
    return {name, size, size};
}

void WidgetFactory::Shadow(engine::ui::Image& image) const {
    image.SetShadow(style_.palette.shadow, style_.shadow.offset, style_.shadow.spread);
}

// Each call adds another NumberPop to the label's object, so call it once per label.
void WidgetFactory::Pop(engine::ui::Text& label) const {
    auto& pop = label.gameObject().AddComponent<NumberPop>();
    pop.seconds = style_.tweens.popSeconds;
    pop.scale = style_.tweens.popScale;
}

engine::ui::Image& WidgetFactory::Panel(const std::string& name, engine::core::Transform& parent, const Layout& layout,
                                        Color colour, int radius, bool takesTouches) {
    // A radius of zero or less means the style's panel radius, which is why the parameter can
    // default to 0. The shadow is always added; a caller that wants a flat panel clears it
    // afterwards.
    engine::ui::Image& panel = Picture(name, parent, layout, colour, Rounded(radius > 0 ? radius : style_.radii.panel), takesTouches);
    panel.SetType(engine::ui::Image::Type::Sliced);
    Shadow(panel);
    return panel;
}

engine::ui::Image& WidgetFactory::Header(const std::string& name, engine::core::Transform& panel, float height, Color colour) {
    // The band uses the style's panel radius, so its upper corners match only a panel built with
    // the default radius. A second picture in the same colour covers the lower half, the bottom 95
    // of a band 190 high, and a translucent colour would look denser there.
    engine::ui::Image& header = Picture(name, panel, TopBand(height, 0.0f), colour, Rounded(style_.radii.panel), false);
    header.SetType(engine::ui::Image::Type::Sliced);
    // Squares off the lower corners.
    Picture(name + " Base", header.transform(), {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, colour, {}, false);
    return header;
}

engine::ui::Image& WidgetFactory::Icon(const std::string& name, engine::core::Transform& parent, const Layout& layout,
                                       const char* icon, Color colour) {
    engine::ui::Image& image = Picture(name, parent, layout, colour, {icon, 128, 128}, false);
    // Icons are declared as square pictures of 128, so in an oblong rectangle they keep their
    // shape rather than stretch.
    image.SetPreserveAspect(true);
    return image;
}

WidgetFactory::Layout WidgetFactory::At(Vector2 anchor, Vector2 size, Vector2 position) {
    // With both anchors on one point, the size is the widget's real width and height, whatever the
    // parent's size.
    return {anchor, anchor, {0.5f, 0.5f}, size, position};
}

WidgetFactory::Layout WidgetFactory::Stretched() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }

WidgetFactory::Layout WidgetFactory::TopBand(float height, float inset) {
    // The anchors span the parent's width, so the width of 0 means no difference from it. The
    // pivot is on the top edge and y grows upwards, hence the negated inset: an inset of 40 puts
    // the band's top 40 below the parent's.
    return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, height}, {0.0f, -inset}};
}

// Size and position are read relative to the anchors and pivot, so all four are set together;
// leaving one out would keep an earlier value and shift the result.
void WidgetFactory::Place(engine::ui::RectTransform& rect, const Layout& layout) {
    rect.SetAnchors(layout.anchorMin, layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.size);
    rect.SetAnchoredPosition(layout.position);
}

engine::core::GameObject& WidgetFactory::Canvas(const std::string& name, int sortingOrder) {
    engine::core::GameObject& root = scene_.CreateGameObject(name);
    root.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
    return root;
}

engine::core::GameObject& WidgetFactory::Node(const std::string& name, engine::core::Transform& parent,
                                              const Layout& layout) {
    engine::core::GameObject& o = scene_.CreateGameObject(name);
    auto& rect = o.AddComponent<engine::ui::RectTransform>();
    // The object gets its parent first and its layout last, so the layout's values are the ones
    // that stand, whatever attaching it did to the rectangle.
    o.transform().SetParent(&parent, false);
    Place(rect, layout);
    return o;
}

engine::ui::Image& WidgetFactory::Picture(const std::string& name, engine::core::Transform& parent,
                                          const Layout& layout, Color colour, engine::ui::Sprite sprite,
                                          bool takesTouches) {
    auto& image = Node(name, parent, layout).AddComponent<engine::ui::Image>();
    image.SetColor(colour);
    image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(takesTouches);
    return image;
}

engine::ui::Text& WidgetFactory::Label(const std::string& name, engine::core::Transform& parent, const Layout& layout,
                                       const std::string& text, int fontSize, Color colour, bool bold) {
    auto& label = Node(name, parent, layout).AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    label.SetAlignment(engine::ui::Text::Alignment::MiddleCenter);
    label.SetFontStyle(bold ? engine::ui::Text::FontStyle::Bold : engine::ui::Text::FontStyle::Normal);
    // Text often lies on top of a button's image; if it took touches, it would catch the presses
    // meant for the button.
    label.SetRaycastTarget(false);
    return label;
}

WidgetFactory::LabelledButton WidgetFactory::Button(const std::string& name, engine::core::Transform& parent,
                                                    const Layout& layout, const std::string& text, Color colour,
                                                    Color textColour, int fontSize) {
    engine::ui::Image& image = Panel(name, parent, layout, colour, style_.radii.button);
    auto& button = image.gameObject().AddComponent<engine::ui::Button>();
    // The button sits on the same object as its panel image, which takes touches, and uses that
    // image to show its state.
    button.SetTargetGraphic(&image);
    engine::ui::Text& label = Label(name + " Label", image.transform(), Stretched(), text, fontSize, textColour);
    // Some air between the label and the rounded edge.
    label.rectTransform()->SetSizeDelta({-style_.spacing.gap * 2.0f, 0.0f});
    return {button, image, label};
}

WidgetFactory::LabelledButton WidgetFactory::IconButton(const std::string& name, engine::core::Transform& parent,
                                                        const Layout& layout, const std::string& text, const char* icon,
                                                        Color colour, Color textColour, int fontSize) {
    LabelledButton b = Button(name, parent, layout, text, colour, textColour, fontSize);
    // The height is read from the layout, so this works only for layouts with both vertical
    // anchors equal, such as those from At; in a stretched one, size.y is a difference. With a
    // height of 100 and a gap of 20, the icon is 56 wide and starts 30 from the left.
    const float height = layout.size.y;
    const float iconSize = height * 0.56f;
    const float gap = style_.spacing.gap;
    Icon(name + " Icon", b.image.transform(), {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {iconSize, iconSize}, {gap * 1.5f, 0.0f}},
         icon, textColour);
    // The label stays centred on the button and keeps clear of the icon on both sides.
    auto* rect = b.label.rectTransform();
    // Replaces the width that Button gave the label. In the same example it loses 86 on each side,
    // 172 in all: the icon's 56 and the 30 before it, mirrored on the right.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({-2.0f * (iconSize + gap * 1.5f), 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return b;
}

engine::ui::Slider& WidgetFactory::Bar(const std::string& name, engine::core::Transform& parent, const Layout& layout,
                                       Color track, Color fill) {
    // Both rounded with the chip's radius: a thin bar gets round ends, and so does its fill as it grows.
    engine::ui::Image& background = Picture(name, parent, layout, track, Rounded(style_.radii.chip), false);
    background.SetType(engine::ui::Image::Type::Sliced);
    engine::core::GameObject& fillArea = Node("Fill Area", background.transform(), Stretched());
    engine::ui::Image& bar = Picture("Fill", fillArea.transform(), Stretched(), fill, Rounded(style_.radii.chip), false);
    bar.SetType(engine::ui::Image::Type::Sliced);
    // The slider sits on the track's object and sizes the fill within the fill area, so the bar's
    // length follows its value. Making it non-interactable leaves code as the only thing that
    // moves it.
    auto& slider = background.gameObject().AddComponent<engine::ui::Slider>();
    slider.SetFillRect(bar.rectTransform());
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}

}  // namespace Tarvix::App
