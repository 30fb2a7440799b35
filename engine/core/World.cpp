/*
 * Builds, clones, updates and frees the objects of one running game. Step drives each frame: it
 * advances the clock, then alternates system phases with update passes, posted tasks, delayed
 * calls and routines, and finally handles queued destruction and scene unloads before rendering.
 * Destruction is put off to the end of the frame so that pointers held during the update passes
 * stay valid. Components that update sit in one list that is changed as they come and go and put
 * back in order before a pass. Cloning copies a whole tree asleep, redirects its references, then
 * wakes it.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Transform.h"

namespace engine::core {

// The main scene must be the first one pushed, because MainScene() and the check in UnloadScene
// take the front entry. Templates stay outside scenes_, so FindScene, LoadedScenes and the object
// searches don't see them.
World::World() : routines_(time_), invokes_(time_) {
    scenes_.push_back(std::make_unique<Scene>(*this, "Main"));
    templates_ = std::make_unique<Scene>(*this, "Templates", false);
}

// Every scene runs its destroy hooks before any scene is freed, so a hook may still reach objects
// of another scene. Systems go in reverse order of creation.
World::~World() {
    // Set before the hooks, so that code they reach can tell from tearingDown() that the whole
    // world is going.
    tearingDown_ = true;
    // Hooks first, while every object and system still exists; then free.
    for (auto& s : scenes_) s->RunAllDestroyHooks();
    // Cleared after the hooks, which drops whatever they scheduled, and before the objects are
    // freed.
    routines_.Clear();
    invokes_.Clear();
    for (auto& s : scenes_) s->FreeAll();
    templates_->FreeAll();
    scenes_.clear();
    templates_.reset();
    // Systems last: colliders and tweens report to them while objects go.
    while (!systems_.empty()) systems_.pop_back();
}

Scene& World::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    return *scenes_.back();
}

void World::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
    // Registering a name again replaces the earlier builder; scenes already built from it stay as
    // they are.
    builders_[name] = std::move(builder);
}

// The new scene is listed before its builder runs, so the builder can already find it by name.
// Loading a name twice makes two scenes, of which FindScene returns the older.
Scene* World::LoadSceneAdditive(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered.", name);
        return nullptr;
    }
    Scene& scene = CreateScene(name);
    // Run from a copy: a builder that registers its own name again would otherwise replace the
    // function while it is executing.
    auto builder = it->second;
    builder(scene);
    return &scene;
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

// Unknown names and the main scene are ignored. The name is queued, not the scene, and is looked
// up again at the end of Step.
void World::UnloadScene(const std::string& name) {
    if (FindScene(name) == nullptr || FindScene(name) == scenes_.front().get()) return;
    pendingUnloads_.push_back(name);
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

// Copies depth first and records each original with its copy in the map. References are left alone
// here, since they may point at parts of the tree that are not copied yet; RemapTree follows once
// the map is complete.
GameObject& World::CloneTree(const GameObject& original, Scene& scene, ReferenceMap& map) {
    GameObject& copy = scene.CreateGameObject(original.name());
    map.Add(original, copy);
    map.Add(original.transform(), copy.transform());
    copy.transform().CopyLocalFrom(original.transform());
    copy.SetLayer(original.layer());
    copy.SetTag(original.tag());
    // Inactive until the whole tree exists, so no hook sees a half-built copy.
    copy.activeSelf_ = false;
    copy.RefreshActiveInHierarchy();
    for (const auto& c : original.components()) {
        // The new object already has its own transform, which was mapped and filled above; a
        // second one must not be added.
        if (dynamic_cast<const Transform*>(c.get()) != nullptr) continue;
        std::unique_ptr<Component> cc = c->CloneComponent();
        if (!cc) {
            Log::Error("Component '{}' on '{}' cannot be copied; the copy goes without it.", typeid(*c).name(),
                       original.name());
            continue;
        }
        map.Add(*c, *cc);
        cc->AttachTo(copy);
        cc->SetOrder(NextOrder());
        ComponentAdded();
        // Keeps the component reachable after its owning pointer is moved into the list on the
        // next line.
        Component& attached = *cc;
        copy.components_.push_back(std::move(cc));
        copy.ForgetLookups();
        HierarchyChanged();
        // Called last, when the component is in its object's list and the cached lookups and the
        // hierarchy version are up to date.
        attached.OnAttached();
    }
    for (std::size_t i = 0, n = original.ChildCount(); i < n; ++i) {
        GameObject& cc = CloneTree(*original.Child(i), scene, map);
        // The recursive call made the child as a root of the scene, so that entry goes before it
        // is linked under its copied parent.
        scene.RemoveRoot(cc);
        cc.transform().SetParentLink(&copy.transform());
        copy.transform().AddChildLink(&cc.transform());
    }
    return copy;
}

void World::RemapTree(GameObject& root, const ReferenceMap& map) {
    for (auto& c : root.components()) c->RemapReferences(map);
    for (std::size_t i = 0, n = root.ChildCount(); i < n; ++i) RemapTree(*root.Child(i), map);
}

// Pairs children by index, which works because CloneTree keeps their order. The root's own flag is
// left to Instantiate, as switching it on is what wakes the tree.
void World::RestoreActivation(const GameObject& from, GameObject& to) {
    for (std::size_t i = 0, n = std::min(from.ChildCount(), to.ChildCount()); i < n; ++i) {
        GameObject& child = *to.Child(i);
        child.activeSelf_ = from.Child(i)->activeSelf();
        child.RefreshActiveInHierarchy();
        RestoreActivation(*from.Child(i), child);
    }
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : MainScene();
    ReferenceMap map;
    GameObject& copy = CloneTree(original, scene, map);
    copy.SetName(original.name() + "(Clone)");
    // Needs the complete map, so it comes after the whole tree is cloned and before any hook of
    // the copy can run.
    RemapTree(copy, map);
    map.ReportHandlesIntoOriginal(copy);
    // Parented while still inactive, so the hooks that run on waking find the copy in its final
    // place in the hierarchy.
    if (parent != nullptr) copy.transform().SetParent(parent, worldPositionStays);
    // Restore the activation of every copied object, children first (inactive parents keep them asleep),
    // then wake the tree top-down as one activation.
    RestoreActivation(original, copy);
    // The copy of an inactive original stays inactive until the caller switches it on.
    if (original.activeSelf()) copy.SetActive(true);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, engine::math::Vector3 position,
                               engine::math::Quaternion rotation, Transform* parent) {
    GameObject& copy = Instantiate(original, parent, false);
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

// Holds only a weak handle, so an object freed before its turn is skipped. The flag tells
// ProcessDestroys which type to cast the handle's object back to.
void World::QueueDestroy(GameObject& o) { pendingDestroys_.push_back({o.lifeline(), true}); }
void World::QueueDestroy(Component& c) { pendingDestroys_.push_back({c.lifeline(), false}); }

void World::Post(std::function<void()> task) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(task));
}

void World::RunPosted() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(postedMutex_);
        // Taken out under the lock but run without it: a task may then call Post without
        // deadlocking, and what it posts waits for the next frame.
        tasks.swap(posted_);
    }
    for (auto& t : tasks) t();
}

void World::StepSystems(FramePhase phase) {
    // Index loop: a system may create another while stepping.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase) systems_[i].system->Step(*this);
}

// Keys compare by scene first, then object, then component: (1, 9, 3) comes before (2, 4, 1).
World::UpdateKey World::KeyOf(const Component& c) {
    const GameObject& o = c.gameObject();
    return {o.scene().order(), o.order(), c.order()};
}

// Brings membership in line with the component's present state. A call that finds nothing to
// change returns early, so it can be repeated after any change of state.
void World::RefreshUpdatable(Component& c) {
    const GameObject& o = c.gameObject();
    bool belongs = o.scene().runsLifecycle() && c.CanBeDisabled() && c.enabled() && c.awoken() && o.activeInHierarchy();
    if (belongs == (c.updateSlot_ >= 0)) return;
    if (!belongs) {
        ForgetUpdatable(c);
        return;
    }
    // Most joiners are new and come last anyway; one that does not is merged in before the next pass.
    UpdateKey key = KeyOf(c);
    // The last key is the largest in the list. A joiner with a smaller key is still appended, but
    // marks the tail as needing a sort.
    if (updatables_.empty() || lastUpdateKey_ < key) lastUpdateKey_ = key;
    else updatablesInOrder_ = false;
    c.updateSlot_ = static_cast<std::int64_t>(updatables_.size());
    updatables_.push_back(&c);
    if (!c.started()) ++unstartedUpdatables_;
}

// Reserves double the count, at least 64, so the 65th component makes room for 130. All three
// lists grow together because their buffers are swapped or filled from one another.
void World::ComponentAdded() {
    ++components_;
    if (updatables_.capacity() >= components_) return;
    std::size_t room = std::max<std::size_t>(64, components_ * 2);
    updatables_.reserve(room);
    updateMerge_.reserve(room);
    updateSnapshot_.reserve(room);
}

void World::ForgetUpdatable(Component& c) {
    if (c.updateSlot_ < 0) return;
    // The slot is emptied, not erased, so the slot numbers held by the other components stay right
    // until TidyUpdatables closes the gaps.
    updatables_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
    c.updateSlot_ = -1;
    ++removedUpdatables_;
    if (!c.started()) --unstartedUpdatables_;
}

// Does the least work that restores order: nothing, closing gaps, sorting and merging the tail, or
// a full sort after objects changed places.
void World::TidyUpdatables() {
    if (removedUpdatables_ == 0 && updatablesInOrder_ && updatablesSorted_) {
        sortedUpdatables_ = updatables_.size();
        return;
    }
    // Drop the removed entries, keeping track of where the part that was in order ends.
    std::size_t kept = 0, sortedKept = 0;
    for (std::size_t i = 0; i < updatables_.size(); ++i) {
        if (updatables_[i] == nullptr) continue;
        updatables_[kept++] = updatables_[i];
        // Counts the survivors of the sorted part. With A, null, C sorted and E, D appended, the
        // list becomes A, C, E, D and sortedKept is 2; the tail is sorted to D, E and merged in.
        if (i < sortedUpdatables_) sortedKept = kept;
    }
    updatables_.resize(kept);
    auto before = [](const Component* a, const Component* b) { return KeyOf(*a) < KeyOf(*b); };
    if (!updatablesSorted_) {
        std::sort(updatables_.begin(), updatables_.end(), before);
    } else if (!updatablesInOrder_) {
        auto middle = updatables_.begin() + static_cast<std::ptrdiff_t>(sortedKept);
        std::sort(middle, updatables_.end(), before);
        updateMerge_.resize(updatables_.size());
        std::merge(updatables_.begin(), middle, middle, updatables_.end(), updateMerge_.begin(), before);
        updatables_.swap(updateMerge_);
    }
    // Entries have moved, so each component must learn its new slot, or ForgetUpdatable would
    // empty somebody else's.
    for (std::size_t i = 0; i < updatables_.size(); ++i) updatables_[i]->updateSlot_ = static_cast<std::int64_t>(i);
    sortedUpdatables_ = updatables_.size();
    removedUpdatables_ = 0;
    updatablesSorted_ = true;
    updatablesInOrder_ = true;
    if (!updatables_.empty()) lastUpdateKey_ = KeyOf(*updatables_.back());
}

// The early pass runs all pending starts before the first Update, so an Update can rely on the
// others' Start. Components that join during the pass wait for the next one.
void World::RunUpdates(bool late) {
    TidyUpdatables();
    // Objects are freed only at the end of the frame, so these pointers stay valid through the pass; the
    // pass works on a copy because hooks add and remove components. The kept copy is swapped out for the
    // pass, so a pass started from inside one gets a list of its own.
    std::vector<Component*> snapshot;
    snapshot.swap(updateSnapshot_);
    snapshot.assign(updatables_.begin(), updatables_.end());
    if (!late && unstartedUpdatables_ > 0) {
        for (Component* c : snapshot)
            if (!c->started() && c->isActiveAndEnabled()) c->RunStart();
    }
    for (Component* c : snapshot) {
        // Checked again for each component, since an earlier hook in this pass may have disabled
        // it. One that has not started yet gets no update.
        if (!c->isActiveAndEnabled() || !c->started()) continue;
        if (late) c->LateUpdate();
        else c->Update();
    }
    snapshot.clear();
    // Keeps the larger buffer, as a nested pass or ComponentAdded may have given the member a new
    // one meanwhile.
    if (updateSnapshot_.capacity() < snapshot.capacity()) updateSnapshot_.swap(snapshot);
}

// Each round runs the hooks of its whole batch before it frees anything. After 64 rounds whatever
// is still queued waits for the next frame, so hooks that keep destroying new objects can't hang
// it.
void World::ProcessDestroys() {
    // Destroy hooks may destroy more; keep going until the queue is empty.
    for (int round = 0; round < 64 && !pendingDestroys_.empty(); ++round) {
        // The queue takes the batch's room for what the hooks destroy meanwhile.
        std::vector<PendingDestroy>& batch = destroyBatch_;
        batch.clear();
        batch.swap(pendingDestroys_);
        std::vector<GameObject*>& objects = destroyObjects_;
        std::vector<Component*>& components = destroyComponents_;
        objects.clear();
        components.clear();
        for (auto& p : batch) {
            auto life = p.life.lock();
            if (!life || life->object == nullptr) continue;
            if (p.isGameObject) objects.push_back(static_cast<GameObject*>(life->object));
            else components.push_back(static_cast<Component*>(life->object));
        }
        for (Component* c : components) c->RunDestroy();
        for (GameObject* o : objects) o->RunDestroyHooks();
        // Free: components whose object survives, then whole objects (skipping those inside a freed tree).
        for (Component* c : components) {
            bool objectGoes = false;
            for (GameObject* o : objects)
                if (c->gameObject().transform().IsChildOf(o->transform())) objectGoes = true;
            if (!objectGoes) c->gameObject().RemoveComponent(c);
        }
        // Freeing one tree may also free a queued object inside it. Weak handles are taken before
        // the first Free, so such an object, or one queued twice, is skipped.
        std::vector<std::weak_ptr<Lifeline>>& lives = destroyLives_;
        lives.clear();
        for (GameObject* o : objects) lives.push_back(o->lifeline());
        for (auto& w : lives) {
            auto life = w.lock();
            if (!life || life->object == nullptr) continue;
            auto* o = static_cast<GameObject*>(life->object);
            o->scene().Free(*o);
        }
        lives.clear();
        batch.clear();
    }
}

// Negative time counts as 0 and long frames are cut. With a maximum of 0.1 and a time scale of 2,
// a frame of 0.5 s gives an unscaled delta of 0.1 and a delta of 0.2.
void World::Step(float realDeltaTime) {
    float dt = std::min(std::max(realDeltaTime, 0.0f), time_.maximumDeltaTime);
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    time_.frameCount += 1;

    StepSystems(FramePhase::Input);
    StepSystems(FramePhase::Physics);
    RunUpdates(false);
    RunPosted();
    invokes_.Step();
    routines_.Step();
    RunUpdates(true);
    StepSystems(FramePhase::Tweens);
    routines_.StepEndOfFrame();
    // Comes after the last routines of the frame, so everything they destroyed goes in the same
    // frame.
    ProcessDestroys();
    // The list is taken out first, so an unload requested by a destroy hook here waits for the
    // next frame. A name that no longer matches a scene is skipped.
    for (const std::string& name : std::exchange(pendingUnloads_, {})) {
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->name() == name; });
        if (it == scenes_.end()) continue;
        (*it)->RunAllDestroyHooks();
        (*it)->FreeAll();
        scenes_.erase(it);
    }
    // Drawn last, after destroyed objects and unloaded scenes are gone.
    StepSystems(FramePhase::Render);
}

}  // namespace engine::core
