#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::core {

GameObject::GameObject(Scene& scene, std::string name) : Object(std::move(name)), scene_(&scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->AttachTo(*this);
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->ParentObject())
        if (!o->activeSelf_) return false;
    return true;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> out;
    out.reserve(transform_->children().size());
    for (Transform* c : transform_->children()) out.push_back(&c->gameObject());
    return out;
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p != nullptr ? &p->gameObject() : nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool was = activeInHierarchy();
    activeSelf_ = value;
    PropagateActivation(was);
}

void GameObject::PropagateActivation(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (!scene_->runsLifecycle()) return;
    // Snapshot: hooks may add components or children.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    if (now) {
        for (Component* c : comps) {
            c->RunAwake();
            if (c->enabled() && activeInHierarchy()) c->RunEnable();
        }
    } else {
        World& w = scene_->world();
        for (Component* c : comps) {
            c->RunDisable();
            w.routines().StopAllFor(c);
        }
    }
    for (GameObject* child : ChildObjects())
        if (child->activeSelf_) child->PropagateActivation(wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->AttachTo(*this);
    components_.push_back(std::move(component));
    if (scene_->runsLifecycle() && activeInHierarchy()) {
        c->RunAwake();
        if (c->enabled() && activeInHierarchy()) c->RunEnable();
    }
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

void GameObject::RunDestroyHooks() {
    if (destroyHooksRun_) return;
    destroyHooksRun_ = true;
    for (GameObject* child : ChildObjects()) child->RunDestroyHooks();
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) c->RunDestroy();
}

void GameObject::RequestDestroy() {
    MarkDestroyPending();
    scene_->world().QueueDestroy(*this);
}

}  // namespace engine::core
