#include "app/scenes/ui/WidgetFactory.h"

namespace Tarvix::App {

WidgetFactory::Layout WidgetFactory::At(Vector2 anchor, Vector2 size, Vector2 position) {
    return {anchor, anchor, {0.5f, 0.5f}, size, position};
}

WidgetFactory::Layout WidgetFactory::Stretched() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }

WidgetFactory::Layout WidgetFactory::TopBand(float height, float inset) {
    return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, height}, {0.0f, -inset}};
}

void WidgetFactory::Place(engine::ui::RectTransform& rect, const Layout& layout) {
    rect.SetAnchors(layout.anchorMin, layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.size);
    rect.SetAnchoredPosition(layout.position);
}

engine::core::GameObject& WidgetFactory::Node(const std::string& name, engine::core::Transform& parent,
                                              const Layout& layout) {
    engine::core::GameObject& o = scene_.CreateGameObject(name);
    auto& rect = o.AddComponent<engine::ui::RectTransform>();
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
    label.SetRaycastTarget(false);
    return label;
}

WidgetFactory::LabelledButton WidgetFactory::Button(const std::string& name, engine::core::Transform& parent,
                                                    const Layout& layout, const std::string& text, Color colour,
                                                    Color textColour, int fontSize) {
    engine::ui::Image& image = Picture(name, parent, layout, colour);
    auto& button = image.gameObject().AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    engine::ui::Text& label = Label(name + " Label", image.transform(), Stretched(), text, fontSize, textColour);
    return {button, image, label};
}

}  // namespace Tarvix::App

namespace Tarvix::App {

engine::ui::Slider& WidgetFactory::Bar(const std::string& name, engine::core::Transform& parent, const Layout& layout,
                                       Color track, Color fill) {
    engine::ui::Image& background = Picture(name, parent, layout, track, {}, false);
    engine::core::GameObject& fillArea = Node("Fill Area", background.transform(), Stretched());
    engine::ui::Image& bar = Picture("Fill", fillArea.transform(), Stretched(), fill, {}, false);
    auto& slider = background.gameObject().AddComponent<engine::ui::Slider>();
    slider.SetFillRect(bar.rectTransform());
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}

}  // namespace Tarvix::App
