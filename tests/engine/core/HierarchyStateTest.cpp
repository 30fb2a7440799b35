#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

using namespace engine::core;

namespace {

// What activeInHierarchy must say, walked up the parents.
bool WalkedActive(const GameObject& o) {
    for (const GameObject* p = &o; p != nullptr; p = p->ParentObject())
        if (!p->activeSelf()) return false;
    return true;
}

class Counter : public Component {
public:
    Counter() = default;
    // A copy counts its own hooks.
    Counter(const Counter& other) : Component(other) {}
    int enables = 0, disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

struct Marker {
    virtual ~Marker() = default;
};
class Marked : public Component, public Marker {};
class Plain : public Component {};
template <int N>
class Numbered : public Component {};

// Every Numbered<N> is found on `o`, and none of Numbered<N + 100>.
template <int... N>
bool EachNumberedFound(const GameObject& o, std::integer_sequence<int, N...>) {
    return ((o.GetComponent<Numbered<N>>() != nullptr && &o.GetComponent<Numbered<N>>()->gameObject() == &o) && ...) &&
           ((o.GetComponent<Numbered<N + 100>>() == nullptr) && ...);
}

// A small fixed-seed generator, so the walk is the same on every run.
struct Lcg {
    std::uint32_t state;
    std::uint32_t Next(std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    }
};

class HierarchyState : public testing::Test {
protected:
    World world;
    FrameLoop loop{world};

    std::vector<Ref<GameObject>> Live(const std::vector<Ref<GameObject>>& all) {
        std::vector<Ref<GameObject>> live;
        for (const auto& o : all)
            if (o) live.push_back(o);
        return live;
    }
};

// Switches, moves, copies and removals in a random order: after each, every object's activation is what
// its parents make it, and every component heard of each change of its own state once.
TEST_F(HierarchyState, ActivationFollowsEverySwitchMoveCopyAndRemoval) {
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = world.CreateGameObject("o" + std::to_string(i));
        o.AddComponent<Counter>();
        objects.emplace_back(o);
    }
    Lcg rng{7};
    for (int step = 0; step < 600; ++step) {
        std::vector<Ref<GameObject>> live = Live(objects);
        ASSERT_FALSE(live.empty());
        GameObject& a = *live[rng.Next(static_cast<std::uint32_t>(live.size()))];
        GameObject& b = *live[rng.Next(static_cast<std::uint32_t>(live.size()))];
        switch (rng.Next(6)) {
            case 0:
            case 1: a.SetActive(!a.activeSelf()); break;
            case 2: a.transform().SetParent(&b.transform(), rng.Next(2) == 0); break;
            case 3: a.transform().SetParent(nullptr); break;
            case 4:
                if (world.MainScene().ObjectCount() < 40) objects.emplace_back(world.Instantiate(a, &b.transform()));
                break;
            case 5:
                if (live.size() > 6) {
                    Object::Destroy(a);
                    loop.Step();
                }
                break;
        }
        for (GameObject* o : world.MainScene().AllObjects()) {
            ASSERT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << "step " << step << ", " << o->name();
            for (Counter* c : o->GetComponents<Counter>()) {
                int balance = c->enables - c->disables;
                ASSERT_EQ(balance, c->isActiveAndEnabled() ? 1 : 0) << "step " << step << ", " << o->name();
            }
        }
    }
}

TEST_F(HierarchyState, LookUpsFollowTheComponentsOfTheObject) {
    GameObject& o = world.CreateGameObject("o");
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(o.GetComponent<Plain>(), nullptr);
    Marked& marked = o.AddComponent<Marked>();
    // A look-up that found nothing before finds what was added since, through any of its types.
    EXPECT_EQ(o.GetComponent<Marker>(), static_cast<Marker*>(&marked));
    EXPECT_EQ(o.GetComponent<Marked>(), &marked);
    EXPECT_EQ(o.GetComponent<Component>(), static_cast<Component*>(&o.transform()));
    Plain& first = o.AddComponent<Plain>();
    Plain& second = o.AddComponent<Plain>();
    EXPECT_EQ(o.GetComponent<Plain>(), &first);
    // A destroyed component is found until it is freed at the end of the frame, then the next one.
    Object::Destroy(first);
    EXPECT_EQ(o.GetComponent<Plain>(), &first);
    loop.Step();
    EXPECT_EQ(o.GetComponent<Plain>(), &second);
    // More kinds asked for than answers are kept: each is still answered right, again and again.
    o.AddComponent<Numbered<0>>();
    o.AddComponent<Numbered<1>>();
    o.AddComponent<Numbered<2>>();
    o.AddComponent<Numbered<3>>();
    o.AddComponent<Numbered<4>>();
    o.AddComponent<Numbered<5>>();
    o.AddComponent<Numbered<6>>();
    o.AddComponent<Numbered<7>>();
    for (int round = 0; round < 3; ++round) EXPECT_TRUE(EachNumberedFound(o, std::make_integer_sequence<int, 8>()));
    EXPECT_EQ(o.GetComponent<Plain>(), &second);
    // A copy answers with its own components.
    GameObject& copy = world.Instantiate(o);
    EXPECT_EQ(copy.GetComponent<Marker>(), static_cast<Marker*>(copy.GetComponent<Marked>()));
    EXPECT_NE(copy.GetComponent<Plain>(), &second);
    EXPECT_EQ(&copy.GetComponent<Plain>()->gameObject(), &copy);
}

}  // namespace
