/*
 * Shows the health of one IHealth as a number and pulses it in size and colour on damage and
 * healing. Initialize binds a health and subscribes to its events; the handlers write the number,
 * then start the pulse. Reset drops the health, after which the view can be bound to another.
 */
#include "kestrune/Health/View/HealthView.h"

#include <string>

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Kestrune::Health::View {

using engine::math::Color;

HealthView::HealthView() { subscriptions.Reserve(SUBSCRIPTION_ROOM); }

// health and subscriptions start empty; the copy needs an Initialize of its own.
HealthView::HealthView(const HealthView& other)
    : Component(other),
      healthText(other.healthText),
      baseColor(other.baseColor),
      healColor(other.healColor),
      damageColor(other.damageColor) {
    subscriptions.Reserve(SUBSCRIPTION_ROOM);
}

void HealthView::Initialize(std::shared_ptr<Interface::IHealth> newHealth) {
    // Without this the previous health would go on changing the text.
    subscriptions.Clear();
    health = std::move(newHealth);
    if (!health) return;
    // The event's amount is ignored: HealthModel stores the new health before raising it, so
    // Health() is current.
    subscriptions.Add(health->OnTakeDamage(), [this](int) {
        ShowHealth();
        ShowFeedback(damageColor);
    });
    subscriptions.Add(health->OnHeal(), [this](int) {
        ShowHealth();
        ShowFeedback(healColor);
    });
    ShowHealth();
}

void HealthView::ShowHealth() {
    if (engine::ui::Text* text = healthText.get(); text != nullptr && health)
        text->SetText(std::to_string(health->Health()));
}

void HealthView::ShowFeedback(Color color) {
    engine::ui::Text* text = healthText.get();
    if (text == nullptr) return;
    auto& tweens = world().System<engine::tween::TweenManager>();
    engine::core::Transform& textTransform = text->transform();
    // A new pulse takes over from one still running.
    tweens.Kill(&textTransform);
    // Two kills, because the scale tween runs on the transform and the colour tween is registered
    // on the text.
    tweens.Kill(text);
    engine::core::Ref<engine::ui::Text> widget(text);
    // Up to 1.5 in 0.1 seconds, then back to 1 in another 0.1.
    engine::tween::Tweens::Scale(tweens, textTransform, FEEDBACK_SCALE, FEEDBACK_HALF_DURATION)
        .OnComplete([&tweens, widget] {
            if (widget) engine::tween::Tweens::Scale(tweens, widget->transform(), 1.0f, FEEDBACK_HALF_DURATION);
        });
    // SetTarget lets the next pulse find and kill this tween; baseColor is copied now for the way
    // back.
    ColorTo(tweens, widget, color).SetTarget(text).OnComplete([&tweens, widget, back = baseColor] {
        if (widget) ColorTo(tweens, widget, back).SetTarget(widget.get());
    });
}

engine::tween::Tween HealthView::ColorTo(engine::tween::TweenManager& tweens,
                                         engine::core::Ref<engine::ui::Text> widget, Color color) {
    // Each accessor holds the widget alone, small enough for the tween to keep inside itself.
    return tweens.To<Color>([widget] { return widget ? widget->color() : Color(); },
                            [widget](Color c) {
                                if (widget) widget->SetColor(c);
                            },
                            color, FEEDBACK_HALF_DURATION);
}

void HealthView::Reset() {
    // With no health bound the text is left untouched.
    if (!health) return;
    subscriptions.Clear();
    if (engine::ui::Text* text = healthText.get()) text->SetText("");
    health.reset();
}

void HealthView::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(healthText); }

}  // namespace Kestrune::Health::View
