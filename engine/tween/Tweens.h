#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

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

// Scene objects that tweens can drive by their accessors alone, so interface widgets and cameras plug in
// without this library knowing their classes.
template <typename W>
concept SceneObject = std::is_base_of_v<engine::core::Object, W>;
template <typename W>
concept AlphaWidget = SceneObject<W> && requires(W& w, float a) {
    { w.alpha() } -> std::convertible_to<float>;
    w.SetAlpha(a);
};
template <typename W>
concept ColorWidget = SceneObject<W> && requires(W& w, engine::math::Color c) {
    { w.color() } -> std::convertible_to<engine::math::Color>;
    w.SetColor(c);
};
template <typename R>
concept AnchoredRect = SceneObject<R> && requires(R& r, engine::math::Vector2 v) {
    { r.anchoredPosition() } -> std::convertible_to<engine::math::Vector2>;
    r.SetAnchoredPosition(v);
};
template <typename R>
concept PivotedRect = SceneObject<R> && requires(R& r, engine::math::Vector2 v) {
    { r.pivot() } -> std::convertible_to<engine::math::Vector2>;
    r.SetPivot(v);
};
template <typename S>
concept ValueWidget = SceneObject<S> && requires(S& s, float v) {
    { s.value() } -> std::convertible_to<float>;
    s.SetValue(v);
};
template <typename C>
concept OrthographicCamera = SceneObject<C> && requires(C& c) {
    { c.orthographicSize } -> std::convertible_to<float>;
};

// Ready-made tweens for what the game animates. Transform tweens target the transform (kill them with
// TweenManager::Kill(transform)); colour and fade tweens target the widget when it is a scene object.
// Interface values (opacity, colour, anchored position, pivot, slider value, camera size) are reached
// through the widget's own accessors (the concepts above; the widget becomes the target), through the
// small interfaces IColorTarget and IAlphaTarget, or through getter and setter pairs (give those
// tweens a target with SetTarget).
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

    template <AlphaWidget W>
    static Tween Fade(TweenManager& tweens, W& widget, float endAlpha, float duration) {
        W* w = &widget;
        return tweens.To<float>([w] { return w->alpha(); }, [w](float a) { w->SetAlpha(a); }, endAlpha, duration)
            .SetTarget(widget);
    }
    template <ColorWidget W>
    static Tween Color(TweenManager& tweens, W& widget, engine::math::Color endValue, float duration) {
        W* w = &widget;
        return tweens
            .To<engine::math::Color>([w] { return w->color(); }, [w](engine::math::Color c) { w->SetColor(c); },
                                     endValue, duration)
            .SetTarget(widget);
    }
    template <AnchoredRect R>
    static Tween AnchoredPosition(TweenManager& tweens, R& rect, Vector2 endValue, float duration) {
        R* r = &rect;
        return AnchoredPosition(tweens, [r] { return r->anchoredPosition(); },
                                [r](Vector2 v) { r->SetAnchoredPosition(v); }, endValue, duration)
            .SetTarget(rect);
    }
    template <AnchoredRect R>
    static Tween AnchoredPositionY(TweenManager& tweens, R& rect, float endValue, float duration) {
        R* r = &rect;
        return AnchoredPositionY(tweens, [r] { return r->anchoredPosition(); },
                                 [r](Vector2 v) { r->SetAnchoredPosition(v); }, endValue, duration)
            .SetTarget(rect);
    }
    template <PivotedRect R>
    static Tween Pivot(TweenManager& tweens, R& rect, Vector2 endValue, float duration) {
        R* r = &rect;
        return Pivot(tweens, [r] { return r->pivot(); }, [r](Vector2 v) { r->SetPivot(v); }, endValue, duration)
            .SetTarget(rect);
    }
    template <PivotedRect R>
    static Tween PivotY(TweenManager& tweens, R& rect, float endValue, float duration) {
        R* r = &rect;
        return PivotY(tweens, [r] { return r->pivot(); }, [r](Vector2 v) { r->SetPivot(v); }, endValue, duration)
            .SetTarget(rect);
    }
    template <ValueWidget S>
    static Tween SliderValue(TweenManager& tweens, S& slider, float endValue, float duration) {
        S* s = &slider;
        return SliderValue(tweens, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, endValue, duration)
            .SetTarget(slider);
    }
    template <OrthographicCamera C>
    static Tween OrthographicSize(TweenManager& tweens, C& camera, float endValue, float duration) {
        C* c = &camera;
        return OrthographicSize(tweens, [c] { return c->orthographicSize; },
                                [c](float v) { c->orthographicSize = v; }, endValue, duration)
            .SetTarget(camera);
    }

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
