/*
 * Keeps a transform's local values and derives its world values on demand. Setters store a local
 * value and mark the cached world values stale from here down; the cached getters then recompute
 * what is asked for, recursing up the parents and filling their caches on the way. World-space
 * setters convert into the parent's space and go through the local ones. Reparenting must keep
 * parent pointers, child lists, scene root lists, caches and activation in step, so its order of
 * calls matters.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine::core {

using engine::math::Matrix4x4;
using engine::math::Quaternion;
using engine::math::Vector3;

namespace {

// The same bits: a value set to itself (including the sign of a zero) changes nothing.
bool Same(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Compares bits, not rotations: q and -q turn alike but count as a change.
bool Same(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// The copy starts without parent, children or listener; linking it into a hierarchy is left to the
// caller.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

void Transform::Invalidate() {
    if (current_ == 0) return;
    current_ = 0;
    for (Transform* c : children_) c->Invalidate();
}

void Transform::SetLocalPosition(Vector3 p) {
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    Invalidate();
    // Told after the invalidation, so a listener reading world values gets new ones. Rotation and
    // scale changes are not reported.
    if (listener_ != nullptr) listener_->OnLocalPositionChanged();
}

void Transform::NotifyParentChainChanged() {
    if (listener_ != nullptr) listener_->OnParentChainChanged();
    for (Transform* c : children_) c->NotifyParentChainChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    if (Same(q, localRotation_)) return;
    localRotation_ = q;
    Invalidate();
}

void Transform::SetLocalScale(Vector3 s) {
    if (Same(s, localScale_)) return;
    localScale_ = s;
    Invalidate();
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (!(current_ & LOCAL_TO_WORLD)) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The parent's matrix stands on the left, so a point goes through the local placement
        // first and then through the parent's.
        localToWorld_ = parent_ == nullptr ? local : parent_->LocalToWorld() * local;
        current_ |= LOCAL_TO_WORLD;
    }
    return localToWorld_;
}

const Matrix4x4& Transform::WorldToLocal() const {
    if (!(current_ & WORLD_TO_LOCAL)) {
        worldToLocal_ = LocalToWorld().inverse();
        current_ |= WORLD_TO_LOCAL;
    }
    return worldToLocal_;
}

const Quaternion& Transform::WorldRotation() const {
    if (!(current_ & WORLD_ROTATION)) {
        worldRotation_ = parent_ == nullptr ? localRotation_ : parent_->WorldRotation() * localRotation_;
        current_ |= WORLD_ROTATION;
    }
    return worldRotation_;
}

const Quaternion& Transform::InverseWorldRotation() const {
    if (!(current_ & WORLD_ROTATION_INVERSE)) {
        inverseWorldRotation_ = Quaternion::Inverse(WorldRotation());
        current_ |= WORLD_ROTATION_INVERSE;
    }
    return inverseWorldRotation_;
}

const Vector3& Transform::LossyScale() const {
    if (!(current_ & LOSSY_SCALE)) {
        // Multiplied axis by axis: a local x scale of 3 under a parent's 2 gives 6.
        lossyScale_ = parent_ == nullptr ? localScale_ : Vector3::Scale(parent_->LossyScale(), localScale_);
        current_ |= LOSSY_SCALE;
    }
    return lossyScale_;
}

Vector3 Transform::position() const {
    // Needs only the parent's matrix, so changing this transform's own rotation or scale costs no
    // recomputation here.
    if (parent_ == nullptr) return localPosition_;
    return parent_->LocalToWorld().MultiplyPoint3x4(localPosition_);
}

void Transform::SetPosition(Vector3 p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(parent_ == nullptr ? p : parent_->WorldToLocal().MultiplyPoint3x4(p));
}

Quaternion Transform::rotation() const { return WorldRotation(); }

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ == nullptr ? q : parent_->InverseWorldRotation() * q);
}

Vector3 Transform::lossyScale() const { return LossyScale(); }

Vector3 Transform::TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return WorldToLocal().MultiplyPoint3x4(p); }

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    if (dir.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the walks up the parents and down the children endless.
    if (newParent == this || (newParent != nullptr && newParent->IsChildOf(*this))) {
        Log::Error("Cannot make '{}' a child of itself or of one of its children.", name());
        return;
    }
    // Read while the old parent is still linked, since all of these derive from it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    // A transform is listed either in its parent's children or among its scene's roots, so it
    // leaves the old list before parent_ changes.
    if (parent_ != nullptr) parent_->RemoveChildLink(this);
    else gameObject().scene().RemoveRoot(gameObject());
    parent_ = newParent;
    Invalidate();
    gameObject().scene().world().HierarchyChanged();
    if (parent_ == nullptr) gameObject().scene().AddRoot(gameObject());
    gameObject().RefreshActiveInHierarchy();
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        // A child lives in its parent's scene.
        Scene& target = parent_->gameObject().scene();
        if (&target != &gameObject().scene()) gameObject().scene().MoveTo(gameObject(), target);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides by the new parent's scale: world scale 6 under a parent's 2 becomes 3. An axis
        // the parent flattens to 0 cannot be restored and gets 0.
        Vector3 ps = parent_ != nullptr ? parent_->lossyScale() : Vector3::one();
        SetLocalScale({ps.x != 0.0f ? worldScale.x / ps.x : 0.0f, ps.y != 0.0f ? worldScale.y / ps.y : 0.0f,
                       ps.z != 0.0f ? worldScale.z / ps.z : 0.0f});
    }
    NotifyParentChainChanged();
    // Passes on the state from before the move, once links, scene and placement are settled.
    gameObject().PropagateActivation(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// "A/B" looks for B under each direct child named A in turn, so a namesake without B does not end
// the search. A plain name matches direct children only.
Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return gameObject().scene().RootIndexOf(gameObject());
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        gameObject().scene().SetRootIndex(gameObject(), index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts places after the removal: in [A, B, C], moving A to 1 gives [B, A, C], and
    // moving it to 99 is clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent erases from children_, which would upset a loop running over it directly.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

// Sets the child's side only; the parent's child list and the scene's root list stay as they are.
void Transform::SetParentLink(Transform* p) {
    parent_ = p;
    Invalidate();
    gameObject().scene().world().HierarchyChanged();
    NotifyParentChainChanged();
    gameObject().RefreshActiveInHierarchy();
}

void Transform::RemoveChildLink(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace engine::core
