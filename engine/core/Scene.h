#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::core {

class World;

// A set of game objects loaded together: the main scene, a scene loaded beside it by name, or the
// template store (objects there are master copies: they never wake, update or receive hooks).
class Scene {
public:
    Scene(World& world, std::string name, bool runsLifecycle = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    World& world() const { return *world_; }
    bool runsLifecycle() const { return runsLifecycle_; }
    // Its place among the world's scenes (later ones were made later).
    std::uint64_t order() const { return order_; }

    GameObject& CreateGameObject(std::string name = "GameObject");
    std::vector<GameObject*> GetRootGameObjects() const { return roots_; }
    // The same roots in place, for walks that must not allocate.
    const std::vector<GameObject*>& rootGameObjects() const { return roots_; }
    // Every object, in creation order.
    std::vector<GameObject*> AllObjects() const;
    std::size_t ObjectCount() const { return objects_.size(); }
    // An active object by name, or by a path "Root/Child/Leaf" from a root.
    GameObject* Find(const std::string& nameOrPath) const;

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* t : o->template GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->template GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Engine side.
    // The children of an object as they are now, kept on a stack this scene reuses, so that walks which
    // call hooks (that may move children) allocate nothing once the stack has grown. Nested walks take
    // their own part of the stack; each gives it back when it ends.
    class ObjectStack {
    public:
        ObjectStack(Scene& scene, const GameObject& parent);
        ~ObjectStack() { stack_.resize(base_); }
        ObjectStack(const ObjectStack&) = delete;
        ObjectStack& operator=(const ObjectStack&) = delete;
        std::size_t size() const { return end_ - base_; }
        GameObject* operator[](std::size_t i) const { return stack_[base_ + i]; }

    private:
        std::vector<GameObject*>& stack_;
        std::size_t base_;
        std::size_t end_;
    };

    void AddRoot(GameObject& o);
    void RemoveRoot(GameObject& o);
    int RootIndexOf(const GameObject& o) const;
    void SetRootIndex(GameObject& o, int index);
    // Hands a subtree (already re-linked under a parent of `target`) over to another scene.
    void MoveTo(GameObject& root, Scene& target);
    // Frees a subtree whose destroy hooks have run.
    void Free(GameObject& root);
    // Runs the destroy hooks of every object (unload, world teardown).
    void RunAllDestroyHooks();
    void FreeAll();

private:
    std::unique_ptr<GameObject> Take(GameObject& o);

    World* world_;
    std::string name_;
    bool runsLifecycle_;
    std::uint64_t order_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> objectStack_;
    // The subtrees being freed and the objects they hand over, one part per nested Free.
    std::vector<GameObject*> freeing_;
    std::vector<std::unique_ptr<GameObject>> doomed_;
};

}  // namespace engine::core
