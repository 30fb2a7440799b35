/*
 * Owns the game objects of one scene and keeps a separate list of raw pointers to the parentless
 * ones. A new object starts as a root, and Take is the way a single object leaves the owning list,
 * either for another scene in MoveTo or for destruction in Free. Both first gather the whole
 * subtree through the transform links, so those links must be intact when they are called.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::core {

namespace {
// Lists a parent before its descendants, an order that MoveTo keeps and Free reverses.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (std::size_t i = 0, n = root.ChildCount(); i < n; ++i) CollectSubtree(*root.Child(i), out);
}
}  // namespace

// Holds offsets, not pointers, because a nested walk may make the shared stack reallocate. With
// five entries present, two children take slots 5 and 6, and a nested walk starts at 7.
Scene::ObjectStack::ObjectStack(Scene& scene, const GameObject& parent)
    : stack_(scene.objectStack_), base_(scene.objectStack_.size()) {
    for (std::size_t i = 0, n = parent.ChildCount(); i < n; ++i) stack_.push_back(parent.Child(i));
    end_ = stack_.size();
}

Scene::Scene(World& world, std::string name, bool runsLifecycle)
    : world_(&world), name_(std::move(name)), runsLifecycle_(runsLifecycle), order_(world.NextOrder()) {}

Scene::~Scene() { FreeAll(); }

GameObject& Scene::CreateGameObject(std::string name) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *o;
    ref.order_ = world_->NextOrder();
    objects_.push_back(std::move(o));
    roots_.push_back(&ref);
    return ref;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(const std::string& path) const {
    // "Root/Child/Leaf" splits into "Root" and "Child/Leaf". If one root of that name has no
    // active match, the next one is tried.
    if (path.find('/') != std::string::npos) {
        auto slash = path.find('/');
        std::string head = path.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->name() != head || !r->activeInHierarchy()) continue;
            if (Transform* t = r->transform().Find(path.substr(slash + 1)))
                if (t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    // A plain name matches at any depth, and the first match in list order wins.
    for (auto& o : objects_)
        if (o->name() == path && o->activeInHierarchy() && !o->IsDestroyPending()) return o.get();
    return nullptr;
}

void Scene::AddRoot(GameObject& o) {
    if (std::find(roots_.begin(), roots_.end(), &o) == roots_.end()) roots_.push_back(&o);
}

void Scene::RemoveRoot(GameObject& o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end()); }

int Scene::RootIndexOf(const GameObject& o) const {
    auto it = std::find(roots_.begin(), roots_.end(), &o);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

// The index counts places after the object is removed: moving A to 2 in A, B, C gives B, C, A.
// Larger values clamp to the end, negative ones to the front.
void Scene::SetRootIndex(GameObject& o, int index) {
    RemoveRoot(o);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, &o);
}

// Gives null if this scene does not own the object. The root list is left to the caller.
std::unique_ptr<GameObject> Scene::Take(GameObject& o) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&o](auto& p) { return p.get() == &o; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::MoveTo(GameObject& root, Scene& target) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    RemoveRoot(root);
    for (GameObject* o : subtree) {
        auto owned = Take(*o);
        if (!owned) continue;
        owned->scene_ = &target;
        // It joins the other scene's objects at the end, and updates in that place from now on.
        owned->order_ = world_->NextOrder();
        target.objects_.push_back(std::move(owned));
        // The object has not moved in memory, only its owner has changed, so the pointer still
        // serves. The refresh comes after the new scene and order are set.
        for (auto& c : o->components()) world_->RefreshUpdatable(*c);
    }
    world_->UpdateOrderChanged();
}

void Scene::Free(GameObject& root) {
    // Destroying an object may lead to another Free, so each call works above its own base in the
    // shared lists.
    const std::size_t base = freeing_.size();
    CollectSubtree(root, freeing_);
    const std::size_t end = freeing_.size();
    if (Transform* p = root.transform().parent()) p->RemoveChildLink(&root.transform());
    root.transform().SetParentLink(nullptr);
    RemoveRoot(root);
    // Children first, so no object outlives the transform links it points at.
    const std::size_t doomedBase = doomed_.size();
    // A subtree listed as root, a, a1, b is handed over as b, a1, a, root.
    for (std::size_t i = end; i > base; --i)
        if (auto owned = Take(*freeing_[i - 1])) doomed_.push_back(std::move(owned));
    // Given back before destruction starts, so a nested Free reuses this space.
    freeing_.resize(base);
    const std::size_t doomedEnd = doomed_.size();
    // Goes by index because a nested Free may append to doomed_ and move its storage.
    for (std::size_t i = doomedBase; i < doomedEnd; ++i) doomed_[i].reset();
    doomed_.resize(doomedBase);
}

void Scene::RunAllDestroyHooks() {
    // Walks a copy, since hooks may change the root list.
    auto roots = roots_;
    for (GameObject* r : roots) r->RunDestroyHooks();
}

void Scene::FreeAll() {
    roots_.clear();
    // Unlink first so destruction order does not matter.
    for (auto& o : objects_) o->transform().SetParentLink(nullptr);
    // Emptying the owning list first means destructors that search the scene find no
    // half-destroyed objects.
    std::vector<std::unique_ptr<GameObject>> doomed = std::move(objects_);
    objects_.clear();
    doomed.clear();
}

}  // namespace engine::core
