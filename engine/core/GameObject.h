#pragma once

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
    bool activeInHierarchy() const;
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

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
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

protected:
    void RequestDestroy() override;

private:
    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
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
    for (GameObject* c : ChildObjects())
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* c : ChildObjects())
        for (T* t : c->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->ParentObject())
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine::core

// Every game object has a transform; users of GameObject expect its full type.
#include "engine/core/Transform.h"
