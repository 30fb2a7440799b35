#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::core {

// Everything one running game has: its scenes, its clock, its routines and calls, and its systems.
// Several worlds may exist side by side (tests); nothing here is global.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    Scene& MainScene() { return *scenes_.front(); }
    // Master copies for Instantiate; never updated.
    Scene& Templates() { return *templates_; }
    Scene& CreateScene(const std::string& name);
    void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
    // Builds a registered scene beside the loaded ones; logs an error and returns null for an unknown name.
    Scene* LoadSceneAdditive(const std::string& name);
    Scene* FindScene(const std::string& name) const;
    // Unloaded at the end of the frame, after its objects' destroy hooks.
    void UnloadScene(const std::string& name);
    std::vector<Scene*> LoadedScenes() const;

    GameObject& CreateGameObject(std::string name = "GameObject") { return MainScene().CreateGameObject(std::move(name)); }

    // Deep copy of an object tree, named "<name>(Clone)", in the parent's scene (else the main scene).
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, engine::math::Vector3 position,
                            engine::math::Quaternion rotation, Transform* parent = nullptr);
    template <typename T>
    T& Instantiate(const T& componentOfOriginal, Transform* parent = nullptr, bool worldPositionStays = false);

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : LoadedScenes())
            if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : LoadedScenes())
            for (T* t : s->FindObjectsOfType<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // One frame of `realDeltaTime` seconds (cut to time().maximumDeltaTime).
    void Step(float realDeltaTime);

    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    // The world's system of type T, created on first use.
    template <typename T>
    T& System() {
        auto key = std::type_index(typeid(T));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        systemIndex_[key] = sys.get();
        systems_.push_back({T::PHASE, std::move(sys)});
        return ref;
    }
    template <typename T>
    T* FindSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // The world's scene-wide managers by type (scene singletons).
    SingletonRegistry& singletons() { return singletons_; }
    const SingletonRegistry& singletons() const { return singletons_; }

    // Runs `task` on the main thread in the next call step; safe from any thread.
    void Post(std::function<void()> task);

    // Engine side.
    void QueueDestroy(GameObject& o);
    void QueueDestroy(Component& c);
    bool tearingDown() const { return tearingDown_; }

private:
    struct SystemSlot {
        FramePhase phase;
        std::unique_ptr<WorldSystem> system;
    };
    struct PendingDestroy {
        std::weak_ptr<Lifeline> life;
        bool isGameObject;
    };

    void StepSystems(FramePhase phase);
    void RunUpdates(bool late);
    void RunPosted();
    void ProcessDestroys();
    GameObject& CloneTree(const GameObject& original, Scene& scene, ReferenceMap& map);

    Time time_;
    Screen screen_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> templates_;
    std::map<std::string, std::function<void(Scene&)>> builders_;
    std::vector<std::string> pendingUnloads_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    std::vector<SystemSlot> systems_;
    std::map<std::type_index, WorldSystem*> systemIndex_;
    SingletonRegistry singletons_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<Component*> updateSnapshot_;
    bool tearingDown_ = false;
};

}  // namespace engine::core

#include "engine/core/ReferenceMap.h"

namespace engine::core {
template <typename T>
T& World::Instantiate(const T& componentOfOriginal, Transform* parent, bool worldPositionStays) {
    const GameObject& original = componentOfOriginal.gameObject();
    const auto& comps = original.components();
    std::size_t index = 0;
    while (index < comps.size() && comps[index].get() != &componentOfOriginal) ++index;
    GameObject& copy = Instantiate(original, parent, worldPositionStays);
    return static_cast<T&>(*copy.components()[index]);
}
}  // namespace engine::core
