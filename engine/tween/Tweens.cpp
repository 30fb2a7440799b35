/*
 * Builds ready-made tweens by pairing a getter and a setter with an end value and handing them to
 * TweenManager::To, which registers the tween with the manager passed in. A factory does not read
 * or write the animated value itself; the accessors run later, from the tween. The Transform and
 * interface versions capture a raw pointer, so they also set a target, while those taking accessor
 * pairs return the tween without one. Single-component tweens animate a float and write it back
 * into the whole vector or colour.
 */
#include "engine/tween/Tweens.h"

#include <utility>

namespace engine::tween {


Tween Tweens::Move(TweenManager& tweens, Transform& transform, Vector3 endValue, float duration) {
    // The lambdas outlive this call, so they hold a copy of the pointer. SetTarget below is what
    // guards it: ValueTween checks TargetGone before it calls either accessor.
    Transform* t = &transform;
    return tweens.To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, endValue, duration)
        .SetTarget(transform);
}

Tween Tweens::MoveY(TweenManager& tweens, Transform& transform, float endValue, float duration) {
    Transform* t = &transform;
    return tweens
        .To<float>([t] { return t->position().y; },
                   [t](float y) {
                       // The position is read afresh on each write, so x and z changed meanwhile
                       // by other code or another tween are kept: at (1, 2, 3) a y of 5 writes (1,
                       // 5, 3).
                       Vector3 p = t->position();
                       p.y = y;
                       t->SetPosition(p);
                   },
                   endValue, duration)
        .SetTarget(transform);
}

Tween Tweens::LocalMove(TweenManager& tweens, Transform& transform, Vector3 endValue, float duration) {
    Transform* t = &transform;
    return tweens
        .To<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, endValue,
                     duration)
        .SetTarget(transform);
}

Tween Tweens::LocalMoveY(TweenManager& tweens, Transform& transform, float endValue, float duration) {
    Transform* t = &transform;
    return tweens
        .To<float>([t] { return t->localPosition().y; },
                   [t](float y) {
                       Vector3 p = t->localPosition();
                       p.y = y;
                       t->SetLocalPosition(p);
                   },
                   endValue, duration)
        .SetTarget(transform);
}

Tween Tweens::Rotate(TweenManager& tweens, Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    // Here the three angles are interpolated as plain numbers, so an end of 720 from 0 makes two
    // full turns. As a quaternion, 720 degrees is the same rotation as 0 and nothing would turn.
    if (mode == RotateMode::FastBeyond360) {
        return tweens
            .To<Vector3>([t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, endEuler,
                         duration)
            .SetTarget(transform);
    }
    // The Quaternion argument selects the overload below, which takes the short way: from 0 to 270
    // degrees about one axis it turns 90 degrees backwards.
    return Rotate(tweens, transform, Quaternion::Euler(endEuler), duration);
}

Tween Tweens::Rotate(TweenManager& tweens, Transform& transform, Quaternion endValue, float duration) {
    Transform* t = &transform;
    return tweens
        .To<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, endValue, duration)
        .SetTarget(transform);
}

Tween Tweens::LocalRotate(TweenManager& tweens, Transform& transform, Vector3 endEuler, float duration,
                          RotateMode mode) {
    Transform* t = &transform;
    if (mode == RotateMode::FastBeyond360) {
        return tweens
            .To<Vector3>([t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); },
                         endEuler, duration)
            .SetTarget(transform);
    }
    return LocalRotate(tweens, transform, Quaternion::Euler(endEuler), duration);
}

Tween Tweens::LocalRotate(TweenManager& tweens, Transform& transform, Quaternion endValue, float duration) {
    Transform* t = &transform;
    return tweens
        .To<Quaternion>([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, endValue,
                        duration)
        .SetTarget(transform);
}

Tween Tweens::Scale(TweenManager& tweens, Transform& transform, Vector3 endValue, float duration) {
    Transform* t = &transform;
    return tweens
        .To<Vector3>([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, endValue, duration)
        .SetTarget(transform);
}

Tween Tweens::Scale(TweenManager& tweens, Transform& transform, float endValue, float duration) {
    // Only the end is uniform; each axis starts from its own scale. From (1, 2, 4) to 2, the
    // halfway value is (1.5, 2, 3).
    return Scale(tweens, transform, Vector3(endValue, endValue, endValue), duration);
}

Tween Tweens::Fade(TweenManager& tweens, IColorTarget& target, float endAlpha, float duration) {
    IColorTarget* c = &target;
    Tween tween = tweens.To<float>([c] { return c->GetColor().a; },
                                   [c](float a) {
                                       // Red, green and blue are re-read so that a change made
                                       // during the fade survives. A Color tween on the same
                                       // target writes alpha too, so the two would overwrite each
                                       // other's alpha.
                                       engine::math::Color colour = c->GetColor();
                                       colour.a = a;
                                       c->SetColor(colour);
                                   },
                                   endAlpha, duration);
    // The interface need not belong to a scene object. When it doesn't, the pointer serves only as
    // a key and its lifetime is not watched, so the tween must be killed before the target is
    // destroyed.
    return TargetWidget(tween, c);
}

Tween Tweens::Fade(TweenManager& tweens, IAlphaTarget& target, float endAlpha, float duration) {
    IAlphaTarget* g = &target;
    Tween tween = tweens.To<float>([g] { return g->GetAlpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration);
    return TargetWidget(tween, g);
}

Tween Tweens::Color(TweenManager& tweens, IColorTarget& target, engine::math::Color endValue, float duration) {
    IColorTarget* c = &target;
    Tween tween = tweens.To<engine::math::Color>([c] { return c->GetColor(); },
                                                 [c](engine::math::Color v) { c->SetColor(v); }, endValue, duration);
    return TargetWidget(tween, c);
}

Tween Tweens::Vector2Y(TweenManager& tweens, Vector2Getter getter, Vector2Setter setter, float endValue,
                       float duration) {
    // Both lambdas need the getter, the second to fetch the current x, so it is copied into each
    // rather than moved.
    return tweens.To<float>([getter] { return getter().y; },
                            [getter, setter](float y) { setter(Vector2(getter().x, y)); }, endValue, duration);
}

Tween Tweens::AnchoredPosition(TweenManager& tweens, Vector2Getter getter, Vector2Setter setter, Vector2 endValue,
                               float duration) {
    // No target is set here, so whatever the accessors reach must outlive the tween unless the
    // caller adds SetTarget, as the widget overload does.
    return tweens.To<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::AnchoredPositionY(TweenManager& tweens, Vector2Getter getter, Vector2Setter setter, float endValue,
                                float duration) {
    return Vector2Y(tweens, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::Pivot(TweenManager& tweens, Vector2Getter getter, Vector2Setter setter, Vector2 endValue,
                    float duration) {
    return tweens.To<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::PivotY(TweenManager& tweens, Vector2Getter getter, Vector2Setter setter, float endValue,
                     float duration) {
    return Vector2Y(tweens, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::SliderValue(TweenManager& tweens, FloatGetter getter, FloatSetter setter, float endValue,
                          float duration) {
    return tweens.To<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::OrthographicSize(TweenManager& tweens, FloatGetter getter, FloatSetter setter, float endValue,
                               float duration) {
    return tweens.To<float>(std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace engine::tween
