/*
 * Drives a body part's animator through named triggers and removes its object. The hit and idle
 * methods go through SetTrigger without an end action; when a caller passes one, a coroutine runs
 * it after the wait. SetBodyPartDead destroys the object just as DestroyBodyPart does.
 */
#include "tarvix/Serpent/View/BodypartView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Wait.h"

namespace Tarvix::Serpent::View {

void BodypartView::Awake() {
    if (!animator) animator.Reset(GetComponent<engine::animation::Animator>());
}

void BodypartView::PlayHitAnimation() { SetTrigger(TRIGGER_HIT, nullptr); }

void BodypartView::PlayIdleAnimation() { SetTrigger(TRIGGER_IDLE, nullptr); }

void BodypartView::DestroyBodyPart() { engine::core::Object::Destroy(gameObject()); }

void BodypartView::SetBodyPartDead() { DestroyBodyPart(); }

void BodypartView::SetTrigger(const std::string& triggerName, std::function<void()> onAnimationEnd) {
    // Repeats the look-up made in Awake, so an animator that is still unset gets one more chance
    // before the error is logged.
    if (!animator) animator.Reset(GetComponent<engine::animation::Animator>());
    engine::animation::Animator* a = animator.get();
    if (a == nullptr) {
        engine::core::Log::Error("Body part {} has no animator for the trigger {}.", gameObject().name(), triggerName);
        // Without an animator the end action is not run.
        return;
    }
    a->SetTrigger(triggerName);
    // Triggers are taken at the animator's next update: this is still the state that was playing.
    float length = a->GetCurrentAnimatorStateInfo(0).length;
    if (!onAnimationEnd) return;
    if (gameObject().activeInHierarchy()) StartCoroutine(InvokeOnAnimationEnd(length, std::move(onAnimationEnd)));
    else onAnimationEnd();
}

// The action is taken by value, so the coroutine owns it across the wait, after SetTrigger has
// returned.
engine::core::Routine BodypartView::InvokeOnAnimationEnd(float length, std::function<void()> onAnimationEnd) {
    co_await engine::core::Wait::Seconds(length);
    onAnimationEnd();
}

void BodypartView::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(animator); }

}  // namespace Tarvix::Serpent::View
