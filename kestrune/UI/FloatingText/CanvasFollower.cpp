/*
 * Keeps a canvas element over a followed transform by projecting its world position to the screen
 * in each LateUpdate. SetTarget switches the target, replays the scale-up and places the element
 * at once. While the target is inactive the element is hidden and its position is left alone.
 */
#include "kestrune/UI/FloatingText/CanvasFollower.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Kestrune::UI::FloatingText {

void CanvasFollower::Awake() {
    rectTransform.Reset(GetComponent<engine::ui::RectTransform>());
    mainCamera.Reset(engine::render::Camera::main(world()));
    auto* own = GetComponent<engine::ui::CanvasGroup>();
    group.Reset(own != nullptr ? own : &gameObject().AddComponent<engine::ui::CanvasGroup>());
}

// Hides through alpha and leaves the object active, so LateUpdate can show it again. Equal values
// are not written.
void CanvasFollower::Show(bool shown) {
    engine::ui::CanvasGroup* g = group.get();
    const float alpha = shown ? 1.0f : 0.0f;
    if (g != nullptr && g->alpha() != alpha) g->SetAlpha(alpha);
}

void CanvasFollower::SetTarget(engine::core::Transform* newTarget) {
    followed.Reset(newTarget);
    auto& tweens = world().System<engine::tween::TweenManager>();
    // A scale tween still running would fight the reset to zero, so it is stopped first.
    tweens.Kill(&transform());
    transform().SetLocalScale(engine::math::Vector3::zero());
    engine::tween::Tweens::Scale(tweens, transform(), 1.0f, APPEAR_DURATION).SetEase(engine::tween::Ease::OutBack);
    Follow();
}

void CanvasFollower::LateUpdate() { Follow(); }

void CanvasFollower::Follow() {
    engine::core::Transform* t = followed.get();
    if (t == nullptr) {
        // With no target, or one that was destroyed, the element stays visible where it last
        // stood.
        Show(true);
        return;
    }
    const bool shown = t->gameObject().activeInHierarchy();
    Show(shown);
    if (!shown) return;
    if (!rectTransform) rectTransform.Reset(GetComponent<engine::ui::RectTransform>());
    if (!mainCamera) mainCamera.Reset(engine::render::Camera::main(world()));
    if (!rectTransform || !mainCamera) return;
    engine::math::Vector3 screen = mainCamera->WorldToScreenPoint(t->position());
    rectTransform->SetScreenPosition({screen.x, screen.y});
}

void CanvasFollower::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(followed);
    map.Remap(rectTransform);
    map.Remap(group);
}

}  // namespace Kestrune::UI::FloatingText
