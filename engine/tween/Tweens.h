#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/IColorTarget.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

// Ready-made tweens for what the game animates. Transform tweens target the transform (kill them with
// TweenManager::Kill(transform)); colour and fade tweens target the widget when it is a scene object.
// The interface values (anchored position, pivot, slider value, camera size) come through getter and
// setter pairs so any widget or camera can plug in; give those tweens a target with SetTarget.
class Tweens {
public:
    using Transform = engine::core::Transform;
    using Vector2 = engine::math::Vector2;
    using Vector3 = engine::math::Vector3;
    using Quaternion = engine::math::Quaternion;
    using FloatGetter = std::function<float()>;
    using FloatSetter = std::function<void(float)>;
    using Vector2Getter = std::function<Vector2()>;
    using Vector2Setter = std::function<void(Vector2)>;

    // World position.
    static Tween Move(TweenManager& tweens, Transform& transform, Vector3 endValue, float duration);
    static Tween MoveY(TweenManager& tweens, Transform& transform, float endValue, float duration);
    // Position relative to the parent.
    static Tween LocalMove(TweenManager& tweens, Transform& transform, Vector3 endValue, float duration);
    static Tween LocalMoveY(TweenManager& tweens, Transform& transform, float endValue, float duration);
    // World rotation to Euler degrees (see RotateMode), or to a rotation the short way.
    static Tween Rotate(TweenManager& tweens, Transform& transform, Vector3 endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween Rotate(TweenManager& tweens, Transform& transform, Quaternion endValue, float duration);
    static Tween LocalRotate(TweenManager& tweens, Transform& transform, Vector3 endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(TweenManager& tweens, Transform& transform, Quaternion endValue, float duration);
    static Tween Scale(TweenManager& tweens, Transform& transform, Vector3 endValue, float duration);
    static Tween Scale(TweenManager& tweens, Transform& transform, float endValue, float duration);

    // Opacity of a coloured widget (its colour's alpha) or of a panel group.
    static Tween Fade(TweenManager& tweens, IColorTarget& target, float endAlpha, float duration);
    static Tween Fade(TweenManager& tweens, IAlphaTarget& target, float endAlpha, float duration);
    static Tween Color(TweenManager& tweens, IColorTarget& target, engine::math::Color endValue, float duration);

    static Tween AnchoredPosition(TweenManager& tweens, Vector2Getter getter, Vector2Setter setter,
                                  Vector2 endValue, float duration);
    static Tween AnchoredPositionY(TweenManager& tweens, Vector2Getter getter, Vector2Setter setter,
                                   float endValue, float duration);
    static Tween Pivot(TweenManager& tweens, Vector2Getter getter, Vector2Setter setter, Vector2 endValue,
                       float duration);
    static Tween PivotY(TweenManager& tweens, Vector2Getter getter, Vector2Setter setter, float endValue,
                        float duration);
    static Tween SliderValue(TweenManager& tweens, FloatGetter getter, FloatSetter setter, float endValue,
                             float duration);
    static Tween OrthographicSize(TweenManager& tweens, FloatGetter getter, FloatSetter setter, float endValue,
                                  float duration);

private:
    // Targets the widget: watched when it is a scene object, else only an identity for kill by target.
    template <typename Widget>
    static Tween TargetWidget(Tween tween, Widget* widget) {
        auto* object = dynamic_cast<engine::core::Object*>(widget);
        return object ? tween.SetTarget(*object) : tween.SetTargetKey(widget);
    }
    static Tween Vector2Y(TweenManager& tweens, Vector2Getter getter, Vector2Setter setter, float endValue,
                          float duration);
};

}  // namespace engine::tween
