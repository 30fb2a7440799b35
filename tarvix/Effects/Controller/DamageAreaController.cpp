#include "tarvix/Effects/Controller/DamageAreaController.h"

#include <algorithm>

#include "tarvix/Effects/Utilities/HitDelivery.h"

namespace Tarvix::Effects::Controller {

using Utilities::DamageableTarget;

void DamageAreaController::Awake() {
    tick = std::make_unique<Kestrune::Utilities::Tick>(tickInterval, tickAmount);
    // For the area's whole life: its own tick, and an area is never left running without hearing its end.
    tickSubscriptions.Add(tick->OnTickFinished, [this] { HandleTickFinished(); });
    targets.reserve(16);
    pass.reserve(16);
    // Scheduled once: every use is timed from it, so using an area again and again allocates nothing.
    InvokeRepeating(TIMERS, [this] { StepTimers(); }, 0.0f, 0.0f);
}

void DamageAreaController::StepTimers() {
    if (passes.Due(time())) ProcessDamageableTargets();
}

void DamageAreaController::ActivateEffect() {
    tick->ResetTick();
    passes.Arm(time(), 0.0f, tickInterval);
}

void DamageAreaController::OnTriggerEnter(engine::physics::Collider& other) {
    DamageableTarget target = DamageableTarget::On(other);
    if (target) targets.push_back(target);
}

void DamageAreaController::OnTriggerExit(engine::physics::Collider& other) {
    // A body part leaving because it is being destroyed is still the one that entered.
    DamageableTarget target = DamageableTarget::On(other);
    if (!target.Holds()) return;
    auto it = std::find(targets.begin(), targets.end(), target);
    if (it != targets.end()) targets.erase(it);
}

void DamageAreaController::ProcessDamageableTargets() {
    pass.assign(targets.begin(), targets.end());
    for (const DamageableTarget& target : pass)
        if (Player::Damage::Interface::IDamageable* damageable = target.Get())
            Utilities::HitDelivery::Deliver(world(), *damageable, damageResult);
    // Destroyed targets are dropped without error.
    std::erase_if(targets, [](const DamageableTarget& target) { return !target; });
    pass.clear();
    tick->DecreaseTickCounter();
}

void DamageAreaController::HandleTickFinished() {
    passes.Disarm();
    finishEvent.Invoke();
}

}  // namespace Tarvix::Effects::Controller
