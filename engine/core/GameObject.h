#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::core {

class Scene;
class Transform;

// A named, activatable node of a scene with a transform and components. It knows nothing of
// rendering, saving or audio: those are components.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active; kept up to date as objects are switched and moved.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Physics layer (0 = "Default"); see engine::physics for the names.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    template <typename T, typename... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::core::Component");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        if constexpr (std::is_copy_constructible_v<T>) {
            c->SetCloner([](const Component& src) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(src));
            });
        }
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    // The first component that is a T. The last few answers are remembered per type until the components
    // change, so asking again costs a short scan of this object's answers instead of a type check per
    // component (and allocates nothing).
    template <typename T>
    T* GetComponent() const {
        const void* key = TypeKey<T>();
        for (const Lookup& l : lookups_)
            if (l.type == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        lookups_[nextLookup_] = {key, static_cast<void*>(const_cast<std::remove_const_t<T>*>(found))};
        nextLookup_ = static_cast<unsigned char>((nextLookup_ + 1) % LOOKUPS);
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    std::vector<GameObject*> ChildObjects() const;
    // The children without building a list: their number and the object of child i.
    std::size_t ChildCount() const;
    GameObject* Child(std::size_t index) const;
    GameObject* ParentObject() const;

    // Engine side.
    void Attach(std::unique_ptr<Component> component);
    // Frees one component (end of frame); its hooks have already run.
    void RemoveComponent(Component* component);
    // Runs Awake/OnEnable (activating) or OnDisable (deactivating) on this subtree where the effective
    // state changed from `wasActive`.
    void PropagateActivation(bool wasActive);
    bool destroyHooksRun() const { return destroyHooksRun_; }
    void RunDestroyHooks();
    // Recomputes activeInHierarchy here and below after a change of the own switch or of the parent.
    void RefreshActiveInHierarchy();
    // Its place among its scene's objects (later ones joined the scene later).
    std::uint64_t order() const { return order_; }

protected:
    void RequestDestroy() override;

private:
    // A remembered answer of GetComponent: the type asked for and the component found (or null).
    struct Lookup {
        const void* type = nullptr;
        void* found = nullptr;
    };
    static constexpr std::size_t LOOKUPS = 6;
    // One address per type, to tell the types apart without their names.
    template <typename T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    void ForgetLookups() {
        lookups_.fill({});
        nextLookup_ = 0;
    }

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // The oldest answer makes room for a new one.
    mutable std::array<Lookup, LOOKUPS> lookups_{};
    mutable unsigned char nextLookup_ = 0;
    std::uint64_t order_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyHooksRun_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";

    friend class Scene;
    friend class World;
};

}  // namespace engine::core

namespace engine::core {

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (std::size_t i = 0, n = ChildCount(); i < n; ++i)
        if (T* t = Child(i)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (std::size_t i = 0, n = ChildCount(); i < n; ++i) Child(i)->CollectInChildren<T>(out, includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->ParentObject())
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

// Asked of every updated component in every pass, so it is seen where the passes are compiled.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() && !destroyed_;
}

}  // namespace engine::core

// Every game object has a transform; users of GameObject expect its full type.
#include "engine/core/Transform.h"
