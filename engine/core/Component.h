#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine::core {

class GameObject;
class Transform;
class World;
class ReferenceMap;

// A behaviour attached to a game object. Hooks, in the order the engine calls them:
// Awake (when added to, or first activated with, an active object), OnEnable/OnDisable (whenever the
// component starts or stops being active and enabled), Start (once, before its first Update), Update,
// LateUpdate, OnDestroy (when freed at the end of the frame in which it was destroyed).
class Component : public Object {
public:
    Component() = default;
    // A copy (for instantiating a template) carries the settings, not the attachment or run state.
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // False only for a component not yet added to an object.
    bool attached() const { return gameObject_ != nullptr; }
    Transform& transform() const;
    // The world of its object (an object never leaves its world).
    World& world() const { return *world_; }
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Defined in GameObject.h, where the object type is complete.
    inline bool isActiveAndEnabled() const;

    const std::string& name() const;
    void SetName(std::string name) override;

    template <typename T>
    T* GetComponent() const;

    // Routines run at once up to their first wait; they stop when the owner's object is deactivated or
    // the owner destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls by name on scaled time; a call scheduled during a frame first runs in a later frame.
    void Invoke(const std::string& methodName, std::function<void()> call, float delay);
    void InvokeRepeating(const std::string& methodName, std::function<void()> call, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    bool IsInvoking(const std::string& methodName) const;

    // Engine side: attachment and lifecycle dispatch.
    void AttachTo(GameObject& owner);
    std::unique_ptr<Component> CloneComponent() const { return cloner_ ? cloner_(*this) : nullptr; }
    void SetCloner(std::function<std::unique_ptr<Component>(const Component&)> cloner) { cloner_ = std::move(cloner); }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunDestroy();
    // True once its destroy hooks have run (it is freed at the end of that frame).
    bool destroyed() const { return destroyed_; }
    // Points handles to objects of a copied template at their copies; override when holding any.
    virtual void RemapReferences(const ReferenceMap&) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // False for components that cannot be switched off (the transform).
    virtual bool CanBeDisabled() const { return true; }
    // Engine side: told right after it was added to an object (also as part of a copy, before the copy
    // wakes), and right before it is taken off an object that stays.
    virtual void OnAttached() {}
    virtual void OnDetaching() {}
    // Engine side: its place in its object's component list (later ones are added later).
    std::uint64_t order() const { return order_; }
    void SetOrder(std::uint64_t order) { order_ = order; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void OnDestroy() {}
    void RequestDestroy() override;

private:
    GameObject* gameObject_ = nullptr;
    World* world_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    bool destroyed_ = false;
    std::uint64_t order_ = 0;
    // Where it stands in its world's list of updated components; -1 when it is not in it.
    std::int64_t updateSlot_ = -1;
    std::function<std::unique_ptr<Component>(const Component&)> cloner_;

    friend class World;
};

}  // namespace engine::core

// Component and GameObject need each other; GameObject.h defines GetComponent.
#include "engine/core/GameObject.h"
