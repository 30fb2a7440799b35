#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

using namespace engine::core;

namespace {

// Writes its name into the frame's journal on every Update and LateUpdate.
class Ticker : public Component {
public:
    explicit Ticker(std::vector<const Ticker*>* journal) : journal_(journal) {}
    Ticker(const Ticker& other) : Component(other), journal_(other.journal_) {}
    void Update() override { journal_->push_back(this); }
    void LateUpdate() override { journal_->push_back(this); }

private:
    std::vector<const Ticker*>* journal_;
};

// Who updates in a frame, read from the world as it stands: the loaded scenes in order, their objects
// in order, each active object's enabled and awake components in order.
std::vector<const Ticker*> Expected(World& world) {
    std::vector<const Ticker*> out;
    for (Scene* scene : world.LoadedScenes())
        for (GameObject* o : scene->AllObjects()) {
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<const Ticker*>(c.get()); t && t->enabled() && t->awoken())
                    out.push_back(t);
        }
    return out;
}

struct Lcg {
    std::uint32_t state;
    std::uint32_t Next(std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    }
};

// Objects and components come and go, switch on and off, move between scenes and under one another
// in a random order: every frame, everything that should update updates once in each pass, in the
// order the scenes list their objects and the objects their components.
TEST(UpdateOrder, FollowsScenesObjectsAndComponentsWhateverChanged) {
    std::vector<const Ticker*> journal;
    World world;
    FrameLoop loop{world};
    Scene& other = world.CreateScene("Other");
    std::vector<Ref<GameObject>> objects;
    Lcg rng{3};
    for (int i = 0; i < 8; ++i) {
        GameObject& o = (i % 3 == 0 ? other : world.MainScene()).CreateGameObject("o" + std::to_string(i));
        o.AddComponent<Ticker>(&journal);
        objects.emplace_back(o);
    }
    for (int frame = 0; frame < 300; ++frame) {
        for (int change = 0; change < 3; ++change) {
            std::vector<GameObject*> live;
            for (const auto& r : objects)
                if (r && !r->IsDestroyPending()) live.push_back(r.get());
            GameObject& a = *live[rng.Next(static_cast<std::uint32_t>(live.size()))];
            GameObject& b = *live[rng.Next(static_cast<std::uint32_t>(live.size()))];
            auto tickers = a.GetComponents<Ticker>();
            switch (rng.Next(9)) {
                case 0: a.SetActive(!a.activeSelf()); break;
                case 1: a.AddComponent<Ticker>(&journal); break;
                case 2:
                    if (!tickers.empty()) tickers[rng.Next(static_cast<std::uint32_t>(tickers.size()))]->SetEnabled(rng.Next(2) == 0);
                    break;
                case 3:
                    if (!tickers.empty()) Object::Destroy(tickers.front());
                    break;
                case 4: a.transform().SetParent(&b.transform()); break;
                case 5: a.transform().SetParent(nullptr); break;
                case 6:
                    if (world.MainScene().ObjectCount() + other.ObjectCount() < 40)
                        objects.emplace_back(world.Instantiate(a, rng.Next(2) ? &b.transform() : nullptr));
                    break;
                case 7:
                    if (live.size() > 5) Object::Destroy(a);
                    break;
                case 8: objects.emplace_back((rng.Next(2) ? other : world.MainScene()).CreateGameObject("new")); break;
            }
        }
        // Taken before the frame: what is destroyed in it still updates in it.
        std::vector<const Ticker*> expected = Expected(world);
        loop.Step();
        std::vector<const Ticker*> twice = expected;
        twice.insert(twice.end(), expected.begin(), expected.end());
        ASSERT_EQ(journal, twice) << "frame " << frame;
        journal.clear();
    }
}

}  // namespace
