#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine::ui {

using engine::core::GameObject;

void CanvasGroup::SetAlpha(float a) {
    if (std::isnan(a)) return;
    alpha_ = engine::math::Mathf::Clamp01(a);
}

namespace {

// Calls `visit` with every enabled group that counts for the object, nearest first. Every drawn widget asks
// this each frame: an object without a group is passed over through its remembered look-up, and one with
// groups is read in place, so the walk allocates nothing.
template <typename F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o != nullptr; o = o->ParentObject()) {
        if (o->GetComponent<CanvasGroup>() == nullptr) continue;
        bool stop = false;
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (g == nullptr || !g->enabled()) continue;
            visit(*g);
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

}  // namespace engine::ui
