#include "kestrune/Health/View/HealthView.h"

#include <string>

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Kestrune::Health::View {

using engine::math::Color;

HealthView::HealthView(const HealthView& other)
    : Component(other),
      healthText(other.healthText),
      baseColor(other.baseColor),
      healColor(other.healColor),
      damageColor(other.damageColor) {}

void HealthView::Initialize(std::shared_ptr<Interface::IHealth> newHealth) {
    subscriptions.Clear();
    health = std::move(newHealth);
    if (!health) return;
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
    tweens.Kill(text);
    engine::core::Ref<engine::ui::Text> widget(text);
    auto getColor = [widget] { return widget ? widget->color() : Color(); };
    auto setColor = [widget](Color c) {
        if (widget) widget->SetColor(c);
    };
    engine::tween::Tweens::Scale(tweens, textTransform, FEEDBACK_SCALE, FEEDBACK_HALF_DURATION)
        .OnComplete([&tweens, widget] {
            if (widget) engine::tween::Tweens::Scale(tweens, widget->transform(), 1.0f, FEEDBACK_HALF_DURATION);
        });
    Color back = baseColor;
    tweens.To<Color>(getColor, setColor, color, FEEDBACK_HALF_DURATION)
        .SetTarget(text)
        .OnComplete([&tweens, widget, getColor, setColor, back] {
            if (widget) tweens.To<Color>(getColor, setColor, back, FEEDBACK_HALF_DURATION).SetTarget(widget.get());
        });
}

void HealthView::Reset() {
    if (!health) return;
    subscriptions.Clear();
    if (engine::ui::Text* text = healthText.get()) text->SetText("");
    health.reset();
}

void HealthView::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(healthText); }

}  // namespace Kestrune::Health::View
