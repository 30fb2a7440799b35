/*
 * Turns engine events into lifecycle hooks that don't repeat by mistake: each Run method checks
 * its flags, sets its own and only then calls the hook, so a hook that re-enters finds the state
 * already changed. Routines and delayed calls go to the world's schedulers with this component as
 * their owner, which lets RunDestroy drop them together. AttachTo has to come first for whatever
 * reaches the world.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::core {

Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), cloner_(other.cloner_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
void Component::AttachTo(GameObject& owner) {
    gameObject_ = &owner;
    world_ = &owner.scene().world();
}
const Time& Component::time() const { return world().time(); }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

// An attached component shares its object's name, so renaming it renames the object.
void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
    else Object::SetName(std::move(name));
}

void Component::SetEnabled(bool value) {
    if (!CanBeDisabled() || enabled_ == value) return;
    enabled_ = value;
    if (gameObject_ != nullptr) world().RefreshUpdatable(*this);
    // The hooks wait until the object is active and Awake has begun; until then just the flag and
    // the world's update list change.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (value) RunEnable();
    else RunDisable();
}

void Component::RunAwake() {
    if (awoken_ || destroyed_) return;
    // If Awake calls SetEnabled(false), RunDisable finds no earlier OnEnable and does nothing, and
    // a later RunEnable stops at the cleared enabled_.
    awoken_ = true;
    if (gameObject_ != nullptr) world().RefreshUpdatable(*this);
    Awake();
}

void Component::RunEnable() {
    if (enableNotified_ || destroyed_ || !enabled_) return;
    enableNotified_ = true;
    OnEnable();
}

void Component::RunDisable() {
    // Pairs each OnDisable with an earlier OnEnable. It doesn't test enabled_, which SetEnabled
    // has already cleared by now.
    if (!enableNotified_) return;
    enableNotified_ = false;
    OnDisable();
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    if (updateSlot_ >= 0) world().UpdatableStarted();
    Start();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    // OnDisable runs before destroyed_ is set and before the schedulers are cleared, so routines
    // it starts are stopped too.
    RunDisable();
    destroyed_ = true;
    if (gameObject_ != nullptr) {
        World& w = world();
        w.routines().StopAllFor(this);
        w.invokes().CancelAll(this);
    }
    // A component that never woke gets no OnDestroy.
    if (awoken_) OnDestroy();
}

void Component::RequestDestroy() {
    if (!CanBeDisabled()) {
        Log::Error("Destroying the transform component is not allowed; destroy the game object instead.");
        return;
    }
    MarkDestroyPending();
    if (gameObject_ != nullptr) world().QueueDestroy(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!", gameObject_->name());
        return {};
    }
    return world().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllCoroutines() { world().routines().StopAllFor(this); }

// Unlike StartCoroutine, this doesn't check that the object is active.
void Component::Invoke(const std::string& methodName, std::function<void()> call, float delay) {
    world().invokes().Schedule(this, methodName, std::move(call), delay, -1.0f);
}

void Component::InvokeRepeating(const std::string& methodName, std::function<void()> call, float delay,
                                float rate) {
    world().invokes().Schedule(this, methodName, std::move(call), delay, rate);
}

void Component::CancelInvoke() { world().invokes().CancelAll(this); }
void Component::CancelInvoke(const std::string& methodName) { world().invokes().Cancel(this, methodName); }
bool Component::IsInvoking(const std::string& methodName) const {
    return world().invokes().IsInvoking(this, methodName);
}

}  // namespace engine::core
