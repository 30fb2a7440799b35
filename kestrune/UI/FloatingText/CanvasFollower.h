#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::UI::FloatingText {

// Keeps an interface element over a world object on screen, every frame. While the object is inactive (a body
// part that has not entered the road yet) the element is hidden, through a canvas group on its own object
// (added when it has none), instead of standing where the object was last placed.
class CanvasFollower : public engine::core::Component {
public:
    static constexpr float APPEAR_DURATION = 0.5f;

    // Follows `target` (none stops following) and pops in: scale 0 growing to 1 with a slight overshoot.
    void SetTarget(engine::core::Transform* newTarget);
    engine::core::Transform* target() const { return followed.get(); }

    // After every Update, so the element sits where the object was moved to this frame.
    void LateUpdate() override;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    engine::core::Ref<engine::core::Transform> followed;
    engine::core::Ref<engine::ui::RectTransform> rectTransform;
    engine::core::Ref<engine::render::Camera> mainCamera;
    engine::core::Ref<engine::ui::CanvasGroup> group;

    void Follow();
    void Show(bool shown);
};

}  // namespace Kestrune::UI::FloatingText
