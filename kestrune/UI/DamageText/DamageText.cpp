/*
 * Shows one floating text: it sets the words and colour, places the object over a world position
 * on screen, then moves and fades the text widget. The object itself stays at the hit point while
 * the child rectangle moves, so both can be reset separately. Each run ends by handing the object
 * back to the pool, or by destroying it when there is no pool. The same object can therefore be
 * played many times.
 */
#include "kestrune/UI/DamageText/DamageText.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "kestrune/UI/DamageText/Utilities/DamageTextPooling.h"

namespace Kestrune::UI::DamageText {

using engine::math::Color;
using engine::math::Vector3;

namespace {

// Colours compare as four-component vectors: equal when their squared distance is below 1e-10.
bool IsTransparentBlack(Color c) {
    // All four components count, so opaque black gives 1 and is still applied as a colour.
    float d = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
    return d < 9.99999944e-11f;
}

}  // namespace

// The cached transform, the camera and `shown` are left out: a copy finds its own and starts as
// not yet shown.
DamageText::DamageText(const DamageText& other)
    : Component(other),
      text(other.text),
      textTransform(other.textTransform),
      textColor(other.textColor),
      duration(other.duration),
      distance(other.distance),
      horizontalRandomness(other.horizontalRandomness),
      ease(other.ease) {}

void DamageText::Awake() {
    objectTransform.Reset(GetComponent<engine::ui::RectTransform>());
    mainCamera.Reset(engine::render::Camera::main(world()));
}

void DamageText::Start() {
    // A text made on demand is shown in the frame it is made; only unused ones hide at their first frame.
    if (!shown) gameObject().SetActive(false);
}

void DamageText::SetTextAtPosition(const std::string& value, Vector3 worldPosition, Color color) {
    // Set before anything else, so that a Start that comes after this call leaves the text
    // visible.
    shown = true;
    if (engine::ui::Text* widget = text.get()) {
        if (!IsTransparentBlack(color)) widget->SetColor(color);
        widget->SetText(value);
    }
    SetPositionAtScreenSpace(worldPosition);
    PlayAnimation();
}

void DamageText::SetPositionAtScreenSpace(Vector3 worldPosition) {
    // Looked up again when empty, because the text may be placed before Awake has found them, or
    // the camera may have been replaced since.
    if (!objectTransform) objectTransform.Reset(GetComponent<engine::ui::RectTransform>());
    if (!mainCamera) mainCamera.Reset(engine::render::Camera::main(world()));
    if (!mainCamera || !objectTransform) {
        engine::core::Log::Error("Damage text {} cannot be placed: no main camera or no RectTransform.",
                                 gameObject().name());
        return;
    }
    Vector3 screen = mainCamera->WorldToScreenPoint(worldPosition);
    objectTransform->SetScreenPosition({screen.x, screen.y});
}

// Undoes the end state of the previous run, which leaves the widget moved away and fully faded.
void DamageText::RestartText() {
    if (engine::ui::RectTransform* rect = textTransform.get()) rect->SetAnchoredPosition({0.0f, 0.0f});
    if (engine::ui::Text* widget = text.get()) widget->SetAlpha(1.0f);
}

Vector3 DamageText::GetEndPosition() {
    // With the default values the end lies between -100 and 100 sideways and 150 up.
    float x = engine::core::Random::range(-horizontalRandomness, horizontalRandomness);
    return {x, distance, 0.0f};
}

void DamageText::PlayAnimation() {
    auto& tweens = world().System<engine::tween::TweenManager>();
    engine::ui::RectTransform* rect = textTransform.get();
    engine::ui::Text* widget = text.get();
    // Tweens of an earlier run are stopped before the reset; otherwise they would go on writing
    // position and alpha over the new run.
    if (rect != nullptr) tweens.Kill(&rect->transform());
    if (widget != nullptr) tweens.Kill(widget);
    RestartText();
    Vector3 end = GetEndPosition();
    // The text rises from the hit point to its end position while it fades.
    if (rect != nullptr) engine::tween::Tweens::LocalMove(tweens, rect->transform(), end, duration).SetEase(ease);
    // The callback holds a Ref, not a raw pointer, so it finds nothing and stops if the object is
    // destroyed before the animation ends.
    engine::core::Ref<engine::core::GameObject> self(&gameObject());
    auto returnToPool = [self] {
        engine::core::GameObject* object = self.get();
        if (object == nullptr) return;
        if (Utilities::DamageTextPooling* pooling = Utilities::DamageTextPooling::Instance(object->scene().world()))
            pooling->ReturnObject(*object);
        else
            engine::core::Object::Destroy(object);
    };
    if (widget == nullptr) {
        // Without a widget there is no fade whose completion could return the object, so a timed
        // call of the same length does it.
        tweens.DelayedCall(duration, returnToPool).SetTarget(gameObject());
        return;
    }
    engine::core::Ref<engine::ui::Text> faded(widget);
    tweens.To<float>([faded] { return faded ? faded->alpha() : 0.0f; },
                     [faded](float a) {
                         if (faded) faded->SetAlpha(a);
                     },
                     0.0f, duration)
        .SetTarget(widget)
        .SetEase(ease)
        .OnComplete(returnToPool);
}

// Only the references set from outside are remapped; the other two are looked up on this object
// and its world.
void DamageText::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(text);
    map.Remap(textTransform);
}

}  // namespace Kestrune::UI::DamageText
