/*
 * Drives the tween shortcuts for transforms, colours, opacities and interface values through the
 * fixture's world. A test creates tweens, steps the loop in quarter seconds, and the manager then
 * writes each new value through the target's setter, accessor or field, which the test reads back.
 * Tests that compare a value part of the way through set a linear ease first, so the expected
 * number is plain proportion of the elapsed time. Later tests cover lifetime: completion
 * callbacks, destroyed targets, and killing tweens by the component they belong to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "TweenTestSupport.h"

using namespace engine::tween;
using engine::core::Component;
using engine::core::GameObject;
using engine::core::Object;
using engine::core::Transform;
using engine::math::Color;
using engine::math::Quaternion;
using engine::math::Vector2;
using engine::math::Vector3;

namespace {

// The members are references into the world owned by the base fixture, which is built before them.
// They initialise in declaration order, so `t` has to stay below `go`. `go` has no parent, so its
// local and world values agree.
class Shortcuts : public tween_test::TweenWorld {
protected:
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& go = world.CreateGameObject("moved");
    Transform& t = go.transform();
};

// Each row gives the value expected half-way and at the end of a one-second tween. Move, for
// example, runs from world x 10 to 14 and reads 12 half-way, while LocalMove runs from local x 0
// to 4 and reads 2, because the parent's offset does not count there.
TEST_F(Shortcuts, TransformTweensReachTheirEndValues) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        std::function<Vector3(const Transform&)> read;
        Vector3 half;
        Vector3 end;
    };
    // The object sits under a parent moved by (10, 0, 0), locally at (0, 2, 0).
    const Case cases[] = {
        {"Move", [&](Transform& x) { return Tweens::Move(tweens, x, {14, 2, 0}, 1); },
         [](const Transform& x) { return x.position(); }, {12, 2, 0}, {14, 2, 0}},
        {"MoveY", [&](Transform& x) { return Tweens::MoveY(tweens, x, 6, 1); },
         [](const Transform& x) { return x.position(); }, {10, 4, 0}, {10, 6, 0}},
        {"LocalMove", [&](Transform& x) { return Tweens::LocalMove(tweens, x, {4, 2, 2}, 1); },
         [](const Transform& x) { return x.localPosition(); }, {2, 2, 1}, {4, 2, 2}},
        {"LocalMoveY", [&](Transform& x) { return Tweens::LocalMoveY(tweens, x, -2, 1); },
         [](const Transform& x) { return x.localPosition(); }, {0, 0, 0}, {0, -2, 0}},
        {"Scale", [&](Transform& x) { return Tweens::Scale(tweens, x, Vector3{3, 1, 5}, 1); },
         [](const Transform& x) { return x.localScale(); }, {2, 1, 3}, {3, 1, 5}},
        {"Scale uniform", [&](Transform& x) { return Tweens::Scale(tweens, x, 0.0f, 1); },
         [](const Transform& x) { return x.localScale(); }, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
    };
    parent.transform().SetPosition({10, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row keeps the end state of one tween from becoming the start of
        // the next.
        GameObject& o = world.CreateGameObject(c.name);
        o.transform().SetParent(&parent.transform(), false);
        // Set after parenting, so the position is relative to the parent: local (0, 2, 0) is world
        // (10, 2, 0), the start that the world-space rows count on.
        o.transform().SetLocalPosition({0, 2, 0});
        Tween tw = c.make(o.transform()).SetEase(Ease::Linear);
        EXPECT_TRUE(tweens.IsTweening(o.transform()));
        // Two quarter steps are half of the one-second duration. Start, end and fraction are exact
        // in binary, which is why the comparisons below need no tolerance.
        Quarters(2);
        EXPECT_EQ(c.read(o.transform()), c.half);
        Quarters(2);
        EXPECT_EQ(c.read(o.transform()), c.end);
        // A finished tween drops out by itself; the handle stays usable and reports it as
        // inactive.
        EXPECT_FALSE(tw.IsActive());
    }
}

// From 350 to 10 degrees the short way is 20 degrees forward, or 5 per quarter second, passing
// through 360. Interpolating the plain numbers would go back 340 degrees, and the first reading
// would be 265 instead of 355.
TEST_F(Shortcuts, EulerRotationTurnsTheShortWay) {
    struct Case {
        const char* name;
        bool local;
    };
    const Case cases[] = {{"Rotate", false}, {"LocalRotate", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the start angle back, since the first case leaves the object at 10 degrees. The
        // earlier tween has run its four quarters by then and no longer writes to the transform.
        t.SetLocalEulerAngles({0, 350, 0});
        if (c.local) Tweens::LocalRotate(tweens, t, Vector3{0, 10, 0}, 1).SetEase(Ease::Linear);
        else Tweens::Rotate(tweens, t, Vector3{0, 10, 0}, 1).SetEase(Ease::Linear);
        const float expected[] = {355, 0, 5, 10};
        for (float e : expected) {
            Quarters(1);
            // Reading the local angles serves both cases because `t` has no parent.
            Vector3 euler = t.localEulerAngles();
            // Read back in [0, 360): 0 may come back as 360 minus a rounding error.
            EXPECT_NEAR(engine::math::Mathf::DeltaAngle(euler.y, e), 0.0f, 1e-3f) << euler.y;
            EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
            EXPECT_NEAR(engine::math::Mathf::DeltaAngle(euler.z, 0.0f), 0.0f, 1e-3f);
        }
    }
}

// The ease is left at its default, so nothing is checked on the way. Four quarters complete the
// one-second tween, and only the final rotation is compared.
TEST_F(Shortcuts, RotationToAQuaternionEndsOnIt) {
    Quaternion end = Quaternion::Euler(30, 200, 10);
    Tweens::Rotate(tweens, t, end, 1);
    Quarters(4);
    EXPECT_TRUE(t.rotation() == end);
}

// One turn in 5 seconds is 72 degrees a second. FastBeyond360 matters here: by the short way, 0
// and 360 degrees are the same rotation and nothing would turn.
TEST_F(Shortcuts, EndlessFullTurnRestartsFromItsStartAngle) {
    // Rays behind a reward: 0 to 360 degrees about the screen axis every 5 seconds, for ever.
    Tween spin = Tweens::LocalRotate(tweens, t, Vector3{0, 0, 360}, 5, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart);
    // 2.5 seconds at 72 degrees a second is 180 degrees.
    Quarters(10);
    EXPECT_NEAR(t.localEulerAngles().z, 180.0f, 1e-3f);
    Quarters(5);
    EXPECT_NEAR(t.localEulerAngles().z, 270.0f, 1e-3f);
    // The total is now 25 quarters, or 6.25 seconds. That is one whole loop and 1.25 seconds of
    // the second, so the angle is 1.25 * 72 = 90 degrees, counted again from the start angle.
    Quarters(10);
    EXPECT_NEAR(t.localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(spin.CompletedLoops(), 1);
    EXPECT_TRUE(spin.IsPlaying());
}

TEST_F(Shortcuts, FaceDirectionTurnsAHalfTurnAboutTheVerticalAxis) {
    // The duration is half a second, so a single quarter step is the mid-point.
    Tweens::LocalRotate(tweens, t, Vector3{0, 180, 0}, 0.5f).SetEase(Ease::Linear);
    Quarters(1);
    // Both ways round are equally short; either way it stays upright, a quarter turn in.
    Vector3 euler = t.localEulerAngles();
    EXPECT_NEAR(std::fabs(engine::math::Mathf::DeltaAngle(euler.y, 0.0f)), 90.0f, 1e-3f);
    // A half turn can also be reached by tipping over another axis; comparing the up vectors rules
    // that out.
    EXPECT_NEAR(Vector3::Angle(t.up(), Vector3::up()), 0.0f, 1e-2f);
    Quarters(1);
    EXPECT_TRUE(t.localRotation() == Quaternion::Euler(0, 180, 0));
}

// A widget with a colour, as text and images are.
class Label : public Component, public IColorTarget {
public:
    // Red, green and blue all differ, so a fade that overwrote or mixed up a channel would show in
    // the comparison.
    Color colour{0.2f, 0.4f, 0.6f, 1.0f};
    Color GetColor() const override { return colour; }
    void SetColor(Color c) override { colour = c; }
};

// A panel group with an opacity alone.
class Panel : public Component, public IAlphaTarget {
public:
    float alpha = 0.0f;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

// Not a scene object: lives as long as its owner keeps it.
struct PlainColour : IColorTarget {
    Color colour = Color::white();
    Color GetColor() const override { return colour; }
    void SetColor(Color c) override { colour = c; }
};

// Covers three kinds of target: a component with a whole colour, a component with an opacity
// alone, and a plain object that is no component. For the colours, the other three channels must
// come through unchanged.
TEST_F(Shortcuts, FadeChangesOnlyTheOpacity) {
    Label& label = go.AddComponent<Label>();
    Panel& panel = go.AddComponent<Panel>();
    // Lives on the stack while a tween writes to it, so the test has to run that tween to its end
    // before returning. The four quarters below do so.
    PlainColour plain;
    Tweens::Fade(tweens, label, 0.0f, 1).SetEase(Ease::Linear);
    Tweens::Fade(tweens, panel, 1.0f, 1).SetEase(Ease::Linear);
    Tweens::Fade(tweens, plain, 0.5f, 1).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_EQ(label.colour, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(panel.alpha, 0.5f);
    EXPECT_EQ(plain.colour, (Color{1, 1, 1, 0.75f}));
    EXPECT_TRUE(tweens.IsTweening(label));
    // A plain object has no component identity, so its address serves as the key for the lookup.
    EXPECT_TRUE(tweens.IsTweeningKey(&plain));
    Quarters(2);
    EXPECT_EQ(label.colour.a, 0.0f);
    EXPECT_EQ(panel.alpha, 1.0f);
    EXPECT_EQ(plain.colour.a, 0.5f);
}

// The second tween is created inside the completion callback of the first, so the manager has to
// accept a new tween while it is finishing another.
TEST_F(Shortcuts, ColourTweenThenBackOnCompletion) {
    // A health number flashing red and back to white.
    Label& label = go.AddComponent<Label>();
    label.colour = Color::white();
    Tweens::Color(tweens, label, Color::red(), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Color(tweens, label, Color::white(), 0.5f).SetEase(Ease::Linear);
    });
    // Half of the way from white to red: red stays at 1 while green and blue fall from 1 to 0.5.
    Quarters(1);
    EXPECT_EQ(label.colour, (Color{1, 0.5f, 0.5f, 1}));
    // This step completes the first tween and runs the callback. The colour is still exactly red
    // afterwards, so the new tween must not have moved it within the same step.
    Quarters(1);
    EXPECT_EQ(label.colour, Color::red());
    Quarters(2);
    EXPECT_EQ(label.colour, Color::white());
}

// A widget shaped like the interface's graphics, known to the tweens only by its accessors.
class AccessorGraphic : public Component {
public:
    Color colour = Color::white();
    Color color() const { return colour; }
    void SetColor(Color c) { colour = c; }
    // Opacity is the alpha channel of `colour` and not a field of its own, so setting it leaves
    // the other channels alone.
    float alpha() const { return colour.a; }
    void SetAlpha(float a) { colour.a = a; }
};
// Destroying the target must end the tween without running its completion callback. Both routes
// are tried: a widget that implements the colour interface, and one that merely has suitable
// accessors.
TEST_F(Shortcuts, FadeOfAWidgetThatIsDestroyedStopsSafely) {
    struct Case {
        const char* route;
        std::function<Tween(GameObject&)> fade;
    };
    const Case cases[] = {
        {"colour interface", [&](GameObject& o) { return Tweens::Fade(tweens, o.AddComponent<Label>(), 0.0f, 1); }},
        {"accessors", [&](GameObject& o) { return Tweens::Fade(tweens, o.AddComponent<AccessorGraphic>(), 0.0f, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        // The journal belongs to the fixture and is shared by both cases, so it is emptied before
        // each one.
        journal.clear();
        GameObject& text = world.CreateGameObject("text");
        Tween fade = c.fade(text).OnComplete(Note("returned to pool"));
        Quarters(1);
        // `text` is not used after this line; only the tween handle is.
        Object::Destroy(text);
        // With the first step this makes 1.75 seconds, well past the one-second duration, so a
        // tween that had survived would have completed and left its note.
        Quarters(6);
        EXPECT_FALSE(fade.IsActive());
        EXPECT_EQ(Noted("returned to pool"), 0);
    }
}

// The tweens know these values only through the lambdas, which capture the local `r` by reference.
// All four last one second and finish within the test, so none is left running when `r` goes out
// of scope.
TEST_F(Shortcuts, InterfaceValuesThroughGettersAndSetters) {
    struct Rect {
        Vector2 anchored{30, 100};
        Vector2 pivot{0.5f, 10};
        float slider = 0.25f;
        float size = 2.28f;
    } r;
    Tweens::AnchoredPosition(tweens, [&] { return r.anchored; }, [&](Vector2 v) { r.anchored = v; }, {30, 0}, 1)
        .SetEase(Ease::Linear);
    Tweens::PivotY(tweens, [&] { return r.pivot; }, [&](Vector2 v) { r.pivot = v; }, 0.5f, 1).SetEase(Ease::Linear);
    Tweens::SliderValue(tweens, [&] { return r.slider; }, [&](float v) { r.slider = v; }, 1.0f, 1)
        .SetEase(Ease::Linear);
    Tweens::OrthographicSize(tweens, [&] { return r.size; }, [&](float v) { r.size = v; }, 8.241f, 1)
        .SetEase(Ease::Linear);
    Quarters(2);
    // Linear mid-points: 100 to 0 gives 50, 10 to 0.5 gives 5.25, and 0.25 to 1 gives 0.625. The x
    // parts do not change.
    EXPECT_EQ(r.anchored, (Vector2{30, 50}));
    EXPECT_EQ(r.pivot, (Vector2{0.5f, 5.25f}));
    EXPECT_FLOAT_EQ(r.slider, 0.625f);
    EXPECT_FLOAT_EQ(r.size, 2.28f + (8.241f - 2.28f) * 0.5f);
    Quarters(2);
    EXPECT_EQ(r.anchored, (Vector2{30, 0}));
    EXPECT_EQ(r.pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(r.slider, 1.0f);
    // Compared without tolerance although 8.241 is not exact in binary: the last step has to write
    // the given end value itself, not a sum that comes close to it.
    EXPECT_EQ(r.size, 8.241f);
}

// A rect, a slider and a camera shaped like the interface's and the renderer's.
class AccessorRect : public Component {
public:
    Vector2 anchored{30, 100};
    Vector2 pivotValue{0.5f, 10};
    Vector2 anchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 v) { anchored = v; }
    Vector2 pivot() const { return pivotValue; }
    void SetPivot(Vector2 v) { pivotValue = v; }
};
class AccessorSlider : public Component {
public:
    float current = 0.5f;
    float value() const { return current; }
    // Limits the value from above, so the widget can hold less than the tween last wrote.
    void SetValue(float v) { current = std::min(v, 1.0f); }
};
class AccessorCamera : public Component {
public:
    // A public field with no getter or setter, which the camera shortcut reads and writes
    // directly.
    float orthographicSize = 2.28f;
};

TEST_F(Shortcuts, WidgetsPlugInByTheirAccessorsAndBecomeTheTarget) {
    // All five components sit on one object, two of them of the same type. The later lookups and
    // kills therefore have to tell components apart, not objects or types.
    auto& graphic = go.AddComponent<AccessorGraphic>();
    auto& tinted = go.AddComponent<AccessorGraphic>();
    auto& rect = go.AddComponent<AccessorRect>();
    auto& slider = go.AddComponent<AccessorSlider>();
    auto& camera = go.AddComponent<AccessorCamera>();
    Tweens::Fade(tweens, graphic, 0.0f, 1).SetEase(Ease::Linear);
    Tweens::Color(tweens, tinted, Color::black(), 1).SetEase(Ease::Linear);
    Tweens::AnchoredPositionY(tweens, rect, 0.0f, 1).SetEase(Ease::Linear);
    Tweens::PivotY(tweens, rect, 0.5f, 1).SetEase(Ease::Linear);
    Tweens::SliderValue(tweens, slider, 1.5f, 1).SetEase(Ease::Linear);
    Tweens::OrthographicSize(tweens, camera, 4.28f, 1).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_EQ(graphic.colour, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(tinted.colour, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(rect.anchored, (Vector2{30, 50}));
    EXPECT_EQ(rect.pivotValue, (Vector2{0.5f, 5.25f}));
    EXPECT_EQ(slider.current, 1.0f);  // the widget clamps; the tween goes on from its own start
    EXPECT_FLOAT_EQ(camera.orthographicSize, 3.28f);
    for (Component* c : std::initializer_list<Component*>{&graphic, &tinted, &rect, &slider, &camera})
        EXPECT_TRUE(tweens.IsTweening(*c));
    // Kill returns the number of tweens it stopped. The rect has two, its position and its pivot;
    // the camera has one.
    EXPECT_EQ(tweens.Kill(rect), 2);
    EXPECT_EQ(tweens.Kill(camera), 1);
    Quarters(2);
    // Killed tweens leave the value where it stood, here half-way, without jumping to the end. The
    // graphic's fade was not killed and goes on to 0.
    EXPECT_EQ(rect.anchored, (Vector2{30, 50}));
    EXPECT_FLOAT_EQ(camera.orthographicSize, 3.28f);
    EXPECT_EQ(graphic.colour.a, 0.0f);
}

// The getter and setter carry the whole vector but only y is tweened, so x must still be 7 at the
// end.
TEST_F(Shortcuts, AnchoredPositionYKeepsTheOtherAxis) {
    Vector2 anchored{7, 0};
    Tweens::AnchoredPositionY(tweens, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, 300, 1);
    Quarters(4);
    EXPECT_EQ(anchored, (Vector2{7, 300}));
}

// Stands in for the camera component whose size is tweened beside its transform.
class Lens : public Component {
public:
    float size = 2.28f;
};

TEST_F(Shortcuts, KillingATransformsTweensLeavesOtherTargetsRunning) {
    Lens& lens = go.AddComponent<Lens>();
    Tweens::Move(tweens, t, {0, 10, 0}, 2);
    Tweens::Rotate(tweens, t, Vector3{60, 0, 0}, 2);
    // A tween built from bare lambdas names no scene object, so SetTarget ties it to the lens. The
    // lens shares its object with `t`, yet killing the tweens of `t` must not reach it.
    Tween size = tweens.To<float>([&] { return lens.size; }, [&](float v) { lens.size = v; }, 8.241f, 2.5f)
                     .SetTarget(lens);
    Quarters(2);
    EXPECT_TRUE(tweens.IsTweening(t));
    EXPECT_EQ(tweens.Kill(t), 2);
    Vector3 held = t.position();
    // Brings the total to 3 seconds. That is past the 2 seconds of the killed tweens, which would
    // have moved the transform on, and past the 2.5 seconds the lens needs to finish.
    Quarters(10);
    EXPECT_EQ(t.position(), held);
    EXPECT_EQ(lens.size, 8.241f);
    EXPECT_FALSE(size.IsActive());
}

}  // namespace
