#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ITransformListener.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::core {

// Placement of a game object: local position, rotation and scale relative to its parent, and the
// world placement derived from the parent chain. Every game object has exactly one.
//
// The world matrix, its inverse, the world rotation and the lossy scale are kept once computed and
// recomputed only after a local value of this transform or of a parent changed (or the parent did);
// setting a value to what it already is changes nothing. Reading them is not safe from several threads
// at once (a world runs on one thread).
class Transform : public Component {
public:
    using Vector3 = engine::math::Vector3;
    using Quaternion = engine::math::Quaternion;
    using Matrix4x4 = engine::math::Matrix4x4;

    Transform() = default;
    // A copy carries the local values; its world values are worked out afresh.
    Transform(const Transform& other);
    ~Transform() override;

    bool CanBeDisabled() const override { return false; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }
    // Scale in world space, ignoring any skew from rotated non-uniform parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const { return LocalToWorld(); }
    Matrix4x4 worldToLocalMatrix() const { return WorldToLocal(); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return InverseWorldRotation() * d; }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(const std::string& pathOrName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    void DetachChildren();

    // The one listener told of changes of this transform (a layout rectangle on its object), or null.
    ITransformListener* listener() const { return listener_; }
    void SetListener(ITransformListener* listener) { listener_ = listener; }

    // Engine side: used by the game object when it is torn down or copied.
    void RemoveChildLink(Transform* child);
    void AddChildLink(Transform* child) { children_.push_back(child); }
    // Room for `count` children, for objects that take short-lived children (effects) during play.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    void SetParentLink(Transform* p);
    void CopyLocalFrom(const Transform& o) {
        localPosition_ = o.localPosition_;
        localRotation_ = o.localRotation_;
        localScale_ = o.localScale_;
        Invalidate();
        if (listener_ != nullptr) listener_->OnLocalPositionChanged();
    }

private:
    // Which of the kept world values are current.
    enum CacheBits : unsigned char {
        LOCAL_TO_WORLD = 1,
        WORLD_TO_LOCAL = 2,
        WORLD_ROTATION = 4,
        LOSSY_SCALE = 8,
        WORLD_ROTATION_INVERSE = 16,
    };

    const Matrix4x4& LocalToWorld() const;
    const Matrix4x4& WorldToLocal() const;
    const Quaternion& WorldRotation() const;
    // Quaternion::Inverse of the world rotation, what a child's SetRotation divides by.
    const Quaternion& InverseWorldRotation() const;
    const Vector3& LossyScale() const;
    // Marks the kept world values of this transform and of everything below it stale. A transform
    // whose values are all stale has only stale ones below it (a value is computed from the parent's,
    // which is computed first), so the walk stops there.
    void Invalidate();
    // Tells the listeners here and below that the parent chain changed.
    void NotifyParentChainChanged();

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    ITransformListener* listener_ = nullptr;

    mutable unsigned char current_ = 0;
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable Quaternion worldRotation_;
    mutable Quaternion inverseWorldRotation_;
    mutable Vector3 lossyScale_;
};

}  // namespace engine::core
