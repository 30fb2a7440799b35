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
    // The same scenes in place, for walks that must not allocate (input, drawing).
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }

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
    // Ever larger numbers that order scenes, objects and components by when they joined.
    std::uint64_t NextOrder() { return ++lastOrder_; }
    // The last number handed out: it moves whenever a scene, an object or a component is made.
    std::uint64_t lastOrder() const { return lastOrder_; }
    // Changes whenever an object gets another parent or a component is added or removed anywhere, so
    // that what is worked out from the hierarchy (the canvas above, the rectangle above) can be kept
    // until then.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() { ++hierarchyVersion_; }
    // The list of components updated every frame, kept as they change instead of gathered each frame:
    // a component is in it while it is enabled, awake and on an active object of a loaded scene.
    void RefreshUpdatable(Component& c);
    void ForgetUpdatable(Component& c);
    // Components come and go: the update lists keep room for all of them, so that a component starting
    // to update (an object switched on) never makes them grow.
    void ComponentAdded();
    void ComponentGone() { --components_; }
    // A component of the list ran its Start.
    void UpdatableStarted() { --unstartedUpdatables_; }
    // Scenes or objects changed places: the list is sorted again before the next pass.
    void UpdateOrderChanged() { updatablesSorted_ = false; }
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
    // Update order: scenes as they were made, then objects as they joined their scene, then components as
    // they were added; the order in which the scenes list their objects and the objects their components.
    struct UpdateKey {
        std::uint64_t scene, object, component;
        auto operator<=>(const UpdateKey&) const = default;
    };
    static UpdateKey KeyOf(const Component& c);
    // Drops removed entries and restores the update order.
    void TidyUpdatables();
    void RunPosted();
    void ProcessDestroys();
    GameObject& CloneTree(const GameObject& original, Scene& scene, ReferenceMap& map);
    static void RemapTree(GameObject& root, const ReferenceMap& map);
    static void RestoreActivation(const GameObject& from, GameObject& to);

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
    // What one round of ProcessDestroys works through, kept so that destroying allocates nothing once warm.
    std::vector<PendingDestroy> destroyBatch_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::weak_ptr<Lifeline>> destroyLives_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::uint64_t lastOrder_ = 0;
    std::uint64_t hierarchyVersion_ = 1;
    std::size_t components_ = 0;
    // In update order up to sortedUpdatables_; components added since follow (in order while
    // updatablesInOrder_ holds). Removed ones leave null. Not sorted at all after objects changed scenes.
    std::vector<Component*> updatables_;
    std::size_t sortedUpdatables_ = 0;
    std::size_t removedUpdatables_ = 0;
    // In the list and not started yet: the start pass is skipped while there are none.
    std::size_t unstartedUpdatables_ = 0;
    UpdateKey lastUpdateKey_{};
    bool updatablesInOrder_ = true;
    bool updatablesSorted_ = true;
    std::vector<Component*> updateMerge_;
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
