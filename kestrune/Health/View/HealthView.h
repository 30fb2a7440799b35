#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "kestrune/Health/Interface/IHealth.h"
#include "kestrune/UI/FloatingText/IResetable.h"

namespace Kestrune::Health::View {

// The number on a health follower: the current health, with a short pulse in the damage or heal colour
// at every change. Listens to one health at a time; a follower returned to its pool forgets it.
class HealthView : public engine::core::Component, public Kestrune::UI::FloatingText::IResetable {
public:
    static constexpr float FEEDBACK_SCALE = 1.5f;
    static constexpr float FEEDBACK_HALF_DURATION = 0.1f;

    engine::core::Ref<engine::ui::Text> healthText;
    engine::math::Color baseColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::math::Color healColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::math::Color damageColor{1.0f, 0.0f, 0.0f, 1.0f};

    HealthView();
    // A copy listens to nothing.
    HealthView(const HealthView& other);

    void Initialize(std::shared_ptr<Interface::IHealth> health);
    void ShowFeedback(engine::math::Color color);
    void Reset() override;

    const std::shared_ptr<Interface::IHealth>& controller() const { return health; }

    void RemapReferences(const engine::core::ReferenceMap& map) override;

private:
    void ShowHealth();
    // A colour pulse of the health text.
    static engine::tween::Tween ColorTo(engine::tween::TweenManager& tweens,
                                        engine::core::Ref<engine::ui::Text> widget, engine::math::Color color);

    // Its two health hooks, with room taken when the view is made: a pooled bar showing the health of
    // another segment subscribes again without allocating.
    static constexpr std::size_t SUBSCRIPTION_ROOM = 2;
    std::shared_ptr<Interface::IHealth> health;
    engine::core::Subscriptions subscriptions;
};

}  // namespace Kestrune::Health::View
