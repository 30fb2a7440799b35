#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::test {
namespace {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Vector2;
using engine::math::Vector3;

// Writes the layout of every active rectangle under its canvas, in the canvas's own LateUpdate slot:
// what a layout pass that skips nothing does.
class EveryRectangle : public engine::core::Component {
public:
    void LateUpdate() override {
        for (RectTransform* rt : gameObject().GetComponentsInChildren<RectTransform>()) rt->ForceUpdateRectTransform();
    }
};

struct Lcg {
    std::uint32_t state;
    std::uint32_t Next(std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    }
    float Value(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next(1001)) / 1000.0f; }
};

// One interface: a canvas and objects under it, some with rectangles and some without.
struct Interface {
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    Canvas* canvas = nullptr;
    std::vector<Ref<GameObject>> objects;

    explicit Interface(bool passOverEverything) {
        GameObject& c = world.CreateGameObject("Canvas");
        canvas = &c.AddComponent<Canvas>();
        if (passOverEverything) c.AddComponent<EveryRectangle>();
        objects.emplace_back(c);
    }
};

// Applies the same change to both interfaces, drawn from the same numbers.
void Change(Interface& ui, Lcg rng) {
    std::vector<GameObject*> live;
    for (const auto& o : ui.objects)
        if (o && !o->IsDestroyPending()) live.push_back(o.get());
    GameObject& a = *live[rng.Next(static_cast<std::uint32_t>(live.size()))];
    GameObject& b = *live[rng.Next(static_cast<std::uint32_t>(live.size()))];
    RectTransform* rect = a.GetComponent<RectTransform>();
    bool isCanvas = &a == &ui.canvas->gameObject();
    switch (rng.Next(14)) {
        case 0: {
            static const int sizes[][2] = {{1080, 1920}, {540, 960}, {1170, 2532}, {800, 1400}};
            const int* s = sizes[rng.Next(4)];
            ui.world.screen().SetResolution(s[0], s[1]);
            break;
        }
        case 1:
            if (rect) rect->SetSizeDelta({rng.Value(-50, 300), rng.Value(-50, 300)});
            break;
        case 2:
            if (rect) rect->SetAnchors({rng.Value(0, 0.5f), rng.Value(0, 0.5f)}, {rng.Value(0.5f, 1), rng.Value(0.5f, 1)});
            break;
        case 3:
            if (rect) rect->SetPivot({rng.Value(0, 1), rng.Value(0, 1)});
            break;
        case 4:
            if (!isCanvas) a.transform().SetLocalPosition({rng.Value(-200, 200), rng.Value(-200, 200), rng.Value(-5, 5)});
            break;
        case 5:
            if (rect) rect->SetAnchoredPosition({rng.Value(-100, 100), rng.Value(-100, 100)});
            break;
        case 6:
            if (!isCanvas) a.transform().SetParent(&b.transform(), rng.Next(2) == 0);
            break;
        case 7:
            if (!isCanvas) a.SetActive(!a.activeSelf());
            break;
        case 8:
        case 9: {
            if (live.size() > 40) break;
            GameObject& o = ui.world.CreateGameObject("o");
            if (rng.Next(4) != 0) o.AddComponent<RectTransform>().SetSizeDelta({rng.Value(10, 200), rng.Value(10, 200)});
            o.transform().SetParent(&b.transform(), false);
            ui.objects.emplace_back(o);
            break;
        }
        case 10:
            ui.canvas->SetMatchWidthOrHeight(rng.Value(0, 1));
            break;
        case 11:
            if (!isCanvas && live.size() > 8) engine::core::Object::Destroy(a);
            break;
        case 12:
            if (rect) rect->SetOffsetMax({rng.Value(-40, 40), rng.Value(-40, 40)});
            break;
        case 13:
            if (!isCanvas && rng.Next(3) == 0) {
                if (Canvas* nested = a.GetComponent<Canvas>()) engine::core::Object::Destroy(nested);
                else a.AddComponent<Canvas>();
            } else if (!isCanvas) {
                a.transform().SetLocalScale({rng.Value(0.5f, 2), rng.Value(0.5f, 2), 1});
            }
            break;
    }
}

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The pass lays out only what changed; a pass over every rectangle run after it never finds anything
// left to write, whatever changed in between: screens, sizes, anchors, moves by hand, new parents,
// switches, new and removed rectangles and canvases.
TEST(LayoutPass, LeavesNothingForAPassOverEveryRectangle) {
    Interface lazy(false), full(true);
    Lcg rng{11};
    for (int frame = 0; frame < 400; ++frame) {
        int changes = static_cast<int>(rng.Next(4));
        for (int i = 0; i < changes; ++i) {
            Lcg draw{rng.Next(1u << 30)};
            Change(lazy, draw);
            Change(full, draw);
        }
        lazy.loop.Step();
        full.loop.Step();
        std::vector<GameObject*> a = lazy.world.MainScene().AllObjects();
        std::vector<GameObject*> b = full.world.MainScene().AllObjects();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            ASSERT_TRUE(SameBits(a[i]->transform().localPosition(), b[i]->transform().localPosition()))
                << "frame " << frame << ", object " << i << " (" << a[i]->name() << ")";
            ASSERT_TRUE(SameBits(a[i]->transform().localScale(), b[i]->transform().localScale())) << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace engine::ui::test

namespace engine::ui::test {
namespace {

// Changes that touch no rectangle setting and no local position still show at the next pass.
TEST(LayoutPass, WritesWhatAParentOrCanvasChangeMoves) {
    Interface ui(false);
    GameObject& canvasObject = ui.canvas->gameObject();
    auto widget = [&](const char* name, GameObject& parent, Vector2 size) -> RectTransform& {
        GameObject& o = ui.world.CreateGameObject(name);
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors({1, 1}, {1, 1});
        rt.SetSizeDelta(size);
        o.transform().SetParent(&parent.transform(), false);
        return rt;
    };
    RectTransform& big = widget("big", canvasObject, {600, 600});
    RectTransform& small = widget("small", canvasObject, {100, 100});
    RectTransform& item = widget("item", big.gameObject(), {10, 10});
    ui.loop.Step();
    Vector3 before = item.transform().localPosition();
    EXPECT_EQ(before.x, 300.0f);
    // Under a smaller parent, keeping its local values: anchored to the new parent's corner.
    item.transform().SetParent(&small.transform(), false);
    ui.loop.Step();
    EXPECT_EQ(item.transform().localPosition().x, 50.0f);
    // A canvas added on the parent drives its rectangle: the item follows the screen's corner.
    GameObject& holder = ui.world.CreateGameObject("holder");
    holder.transform().SetParent(&canvasObject.transform(), false);
    RectTransform& inner = widget("inner", holder, {10, 10});
    ui.loop.Step();
    EXPECT_EQ(inner.transform().localPosition().x, 0.0f);
    // A nested canvas brings a rectangle of its own (100 x 100) but does not cover the screen.
    holder.AddComponent<Canvas>().SetOverrideSorting(true);
    ui.loop.Step();
    EXPECT_EQ(inner.transform().localPosition().x, 50.0f);
    GameObject& loose = ui.world.CreateGameObject("loose");
    RectTransform& child = widget("child", loose, {10, 10});
    loose.AddComponent<Canvas>();
    ui.loop.Step();
    EXPECT_EQ(child.transform().localPosition().x, 540.0f) << "a new root canvas drives the rectangle below it";
    // The same on an object that had its rectangle already.
    GameObject& framed = ui.world.CreateGameObject("framed");
    framed.AddComponent<RectTransform>().SetSizeDelta({200, 200});
    RectTransform& framedChild = widget("framed child", framed, {10, 10});
    ui.loop.Step();
    EXPECT_EQ(framedChild.transform().localPosition().x, 0.0f) << "no canvas, no layout pass";
    framed.AddComponent<Canvas>();
    ui.loop.Step();
    EXPECT_EQ(framedChild.transform().localPosition().x, 540.0f);
}

}  // namespace
}  // namespace engine::ui::test
