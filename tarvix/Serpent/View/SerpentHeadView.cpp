/*
 * Passes named triggers on to the head's animator. Awake fetches the animator from the object
 * unless one is already set, and SetTrigger tries again while it is unset, so a trigger sent
 * before Awake can still play.
 */
#include "tarvix/Serpent/View/SerpentHeadView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"

namespace Tarvix::Serpent::View {

void SerpentHeadView::Awake() {
    if (!animator) animator.Reset(GetComponent<engine::animation::Animator>());
}

void SerpentHeadView::SetTrigger(const std::string& triggerName) {
    if (!animator) animator.Reset(GetComponent<engine::animation::Animator>());
    if (engine::animation::Animator* a = animator.get()) a->SetTrigger(triggerName);
    else engine::core::Log::Error("Serpent head {} has no animator for the trigger {}.", gameObject().name(), triggerName);
}

void SerpentHeadView::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(animator); }

}  // namespace Tarvix::Serpent::View
