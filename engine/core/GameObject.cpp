/*
 * Builds scene nodes, switches them on and off, and tears them down. A node owns its components,
 * the transform first among them, and reaches its children through that transform. Switching takes
 * two passes: RefreshActiveInHierarchy first settles the cached flag down the subtree, then
 * PropagateActivation runs the hooks, so they start from updated flags. Destruction is split too:
 * RequestDestroy only marks and queues, while RunDestroyHooks runs the hooks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::core {

GameObject::GameObject(Scene& scene, std::string name) : Object(std::move(name)), scene_(&scene) {
    // The transform is added by hand instead of through Attach, so neither OnAttached nor RunAwake
    // is called for it here.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->AttachTo(*this);
    t->SetOrder(scene.world().NextOrder());
    scene.world().ComponentAdded();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    World& w = scene_->world();
    w.HierarchyChanged();
    // The world is told while the components still exist; components_ itself is freed only after
    // this body ends.
    for (auto& c : components_) {
        w.ForgetUpdatable(*c);
        w.ComponentGone();
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = ParentObject();
    bool now = activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
    // Children depend on this object only through this flag, so when it is unchanged nothing below
    // can differ.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World& w = scene_->world();
    for (auto& c : components_) w.RefreshUpdatable(*c);
    for (Transform* c : transform_->children()) c->gameObject().RefreshActiveInHierarchy();
}

std::size_t GameObject::ChildCount() const { return transform_->children().size(); }

GameObject* GameObject::Child(std::size_t index) const { return &transform_->children()[index]->gameObject(); }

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
    // Taken before the switch: under an inactive parent it is false before and after, and
    // PropagateActivation then runs no hooks.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    RefreshActiveInHierarchy();
    PropagateActivation(was);
}

void GameObject::PropagateActivation(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    Scene& scene = *scene_;
    if (!scene.runsLifecycle()) return;
    // Hooks may add components (after the ones there now, which are all a hook can reach: components
    // are removed only at the end of the frame) or move children, so the children are taken first.
    const std::size_t count = components_.size();
    if (now) {
        for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
            Component* c = components_[i].get();
            c->RunAwake();
            // RunAwake may disable the component or switch the object off, so both are asked
            // afresh.
            if (c->enabled() && activeInHierarchy()) c->RunEnable();
        }
    } else {
        World& w = scene.world();
        for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
            Component* c = components_[i].get();
            c->RunDisable();
            w.routines().StopAllFor(c);
        }
    }
    Scene::ObjectStack children(scene, *this);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (GameObject* child = children[i]; child->activeSelf_) child->PropagateActivation(wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->AttachTo(*this);
    c->SetOrder(scene_->world().NextOrder());
    scene_->world().ComponentAdded();
    components_.push_back(std::move(component));
    // A remembered null could hide the new component, so the answers are dropped before its hooks
    // can ask.
    ForgetLookups();
    scene_->world().HierarchyChanged();
    c->OnAttached();
    if (scene_->runsLifecycle() && activeInHierarchy()) {
        c->RunAwake();
        if (c->enabled() && activeInHierarchy()) c->RunEnable();
    }
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == components_.end()) return;
    component->OnDetaching();
    // Cleared after OnDetaching, because a lookup made in that hook could remember the pointer
    // that is about to be freed.
    ForgetLookups();
    scene_->world().HierarchyChanged();
    scene_->world().ForgetUpdatable(*component);
    scene_->world().ComponentGone();
    components_.erase(it);
}

void GameObject::RunDestroyHooks() {
    if (destroyHooksRun_) return;
    // Set before any hook runs, so a hook that leads back here returns at once.
    destroyHooksRun_ = true;
    {
        Scene::ObjectStack children(*scene_, *this);
        for (std::size_t i = 0; i < children.size(); ++i) children[i]->RunDestroyHooks();
    }
    // Hooks may add components after these; they are not destroyed by this call.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) components_[i]->RunDestroy();
}

void GameObject::RequestDestroy() {
    // Object::Destroy skips marked objects, so a second Destroy does not queue this one again.
    MarkDestroyPending();
    scene_->world().QueueDestroy(*this);
}

}  // namespace engine::core
