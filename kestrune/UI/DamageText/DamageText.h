#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrune::UI::DamageText {

// A floating number or word shown at a hit: it pops up over the world position, rises by `distance`
// with a random sideways offset while fading out over `duration`, then goes back to the text pool.
class DamageText : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Text> text;
    // The text widget's rectangle, moved by the animation.
    engine::core::Ref<engine::ui::RectTransform> textTransform;
    engine::math::Color textColor{1.0f, 0.0f, 0.0f, 1.0f};
    float duration = 0.5f;
    float distance = 150.0f;
    float horizontalRandomness = 100.0f;
    engine::tween::Ease ease = engine::tween::DEFAULT_EASE;

    DamageText() = default;
    DamageText(const DamageText& other);

    // A colour of transparent black keeps the widget's own colour.
    void SetTextAtPosition(const std::string& value, engine::math::Vector3 worldPosition, engine::math::Color color);
    void SetPositionAtScreenSpace(engine::math::Vector3 worldPosition);
    // One draw of the shared generator for the sideways offset.
    void PlayAnimation();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    // Hides a text that has not been shown yet (the ones the pool makes in advance).
    void Start() override;

private:
    void RestartText();
    engine::math::Vector3 GetEndPosition();

    engine::core::Ref<engine::ui::RectTransform> objectTransform;
    engine::core::Ref<engine::render::Camera> mainCamera;
    bool shown = false;
};

}  // namespace Kestrune::UI::DamageText
