#pragma once

#include "engine/core/Component.h"

namespace engine::core {
class GameObject;
}

namespace engine::ui {

// Opacity and input switches for a whole subtree. The effective values of an object combine every
// enabled group on it and on its ancestors: alphas multiply, interactable and blocksRaycasts must all be
// on. A group with ignoreParentGroups ends the walk: groups above it do not count.
class CanvasGroup : public engine::core::Component {
public:
    CanvasGroup() = default;

    float alpha() const { return alpha_; }
    // Clamped to [0, 1]; NaN is refused.
    void SetAlpha(float a);
    // Selectables below take presses.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Graphics below can be hit; off lets presses through to what lies below.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // This group's object combined with the groups above it.
    float effectiveAlpha() const { return AlphaOf(gameObject()); }
    bool effectiveInteractable() const { return InteractableOf(gameObject()); }
    bool effectiveBlocksRaycasts() const { return BlocksRaycastsOf(gameObject()); }

    // The combined values for any object (1 and true with no group on the way).
    static float AlphaOf(const engine::core::GameObject& object);
    static bool InteractableOf(const engine::core::GameObject& object);
    static bool BlocksRaycastsOf(const engine::core::GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
