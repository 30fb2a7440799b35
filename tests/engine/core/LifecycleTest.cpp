/*
 * Checks when components receive their hooks, from waking to destruction, by having probes write
 * every hook they get into a journal that the tests compare. Adding, activating and reparenting
 * call hooks at once, while Start, the updates and the removal of destroyed things happen inside a
 * step of the frame loop. The tests therefore look at the journal both before and after a step.
 * Others cover handles to destroyed objects, the template store, look-ups and scenes loaded beside
 * the main one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

using namespace engine::core;

namespace {

// Records every hook it receives into a shared journal.
class Probe : public Component {
public:
    // The journal is borrowed and may be null, which keeps a probe silent. Otherwise it has to
    // outlive the probe, since OnDestroy still writes to it.
    explicit Probe(std::vector<std::string>* journal, std::string tag = "p") : journal_(journal), tag_(std::move(tag)) {}
    // Lets a test act in the middle of a frame. It runs after the count has gone up, so it sees
    // updates as 1 on its first call.
    std::function<void()> onUpdate;
    int updates = 0;

    void Update() override {
        ++updates;
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal_) journal_->push_back(tag_ + ":" + hook);
    }
    std::vector<std::string>* journal_;
    std::string tag_;
};

class Lifecycle : public testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world: teardown hooks write to it
    World world;
    FrameLoop loop{world};
};

TEST_F(Lifecycle, HooksRunInEngineOrder) {
    GameObject& go = world.CreateGameObject("a");
    go.AddComponent<Probe>(&journal);
    // Both hooks ran inside AddComponent, before any frame; Start waits for the first step.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    loop.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
    journal.clear();
    Object::Destroy(go);
    loop.Step();
    // Destroy only marks the object: it gets one more full frame of updates, and the closing hooks
    // come at the end of it.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    GameObject& go = world.CreateGameObject("a");
    go.SetActive(false);
    go.AddComponent<Probe>(&journal);
    loop.Step();
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(journal.back(), "p:OnEnable");
    // Switching off and on again brings OnEnable back but not Awake, which comes once in a
    // component's life.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Awake"), 1);
}

TEST_F(Lifecycle, ParentChainDecidesActivation) {
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Probe>(&journal, "c");
    // Drops the hooks from adding the probe, so the sizes checked below count only what the
    // switches cause.
    journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
    child.SetActive(false);
    parent.SetActive(true);  // child still off by itself
    // The child was already inactive through its parent when it was switched off, and its own
    // switch keeps it off when the parent returns. Its effective state did not change, so the
    // earlier OnDisable is still the sole entry.
    EXPECT_EQ(journal.size(), 1u);
    child.SetActive(true);
    EXPECT_EQ(journal.back(), "c:OnEnable");
    // Moving under an inactive parent disables; moving out enables again.
    GameObject& off = world.CreateGameObject("off");
    off.SetActive(false);
    child.transform().SetParent(&off.transform());
    EXPECT_EQ(journal.back(), "c:OnDisable");
    child.transform().SetParent(nullptr);
    EXPECT_EQ(journal.back(), "c:OnEnable");
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateButKeepsStartPending) {
    GameObject& go = world.CreateGameObject("a");
    Probe& p = go.AddComponent<Probe>(&journal);
    p.SetEnabled(false);
    loop.RunFrames(3);
    EXPECT_EQ(p.updates, 0);
    EXPECT_FALSE(p.started());
    p.SetEnabled(true);
    loop.Step();
    EXPECT_TRUE(p.started());
    EXPECT_EQ(p.updates, 1);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject& go = world.CreateGameObject("a");
    Probe& p = go.AddComponent<Probe>(&journal, "first");
    Probe* added = nullptr;
    p.onUpdate = [&] {
        // The check on added keeps this to a single new probe, although the first probe updates in
        // both frames.
        if (!added) added = &go.AddComponent<Probe>(&journal, "second");
    };
    loop.Step();
    ASSERT_NE(added, nullptr);
    // The new probe sits out the frame it was added in and gets its first update in the next step.
    EXPECT_EQ(added->updates, 0);
    loop.Step();
    EXPECT_EQ(added->updates, 1);
}

TEST_F(Lifecycle, DestroyedInsideAnotherUpdateWorksUntilEndOfFrame) {
    GameObject& killer = world.CreateGameObject("killer");
    GameObject& victim = world.CreateGameObject("victim");
    // No journal here, so the entries come from the victim alone.
    Probe& k = killer.AddComponent<Probe>(nullptr);
    Probe& v = victim.AddComponent<Probe>(&journal, "v");
    Ref<Probe> handle(v);
    Ref<GameObject> objectHandle(victim);
    bool stillUsable = false;
    k.onUpdate = [&] {
        // The count is 1 during the first update only, so the destruction is asked for once.
        if (k.updates != 1) return;
        Object::Destroy(v);
        // The handle is tested first, so the rest is read through it only if it still holds the
        // component.
        stillUsable = handle && handle->enabled() && handle->gameObject().name() == "victim";
    };
    loop.Step();
    EXPECT_TRUE(stillUsable);
    EXPECT_FALSE(handle) << "after the frame the handle reads empty";
    EXPECT_TRUE(objectHandle) << "destroying a component leaves its object";
    EXPECT_EQ(victim.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "v:OnDestroy"), 1);
}

TEST_F(Lifecycle, DestroyingAnObjectTakesItsChildrenAndEmptiesEveryHandle) {
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child");
    child.transform().SetParent(&parent.transform());
    Ref<Probe> c(child.AddComponent<Probe>(&journal, "c"));
    Ref<Transform> t(child.transform());
    Ref<GameObject> p(parent);
    Object::Destroy(parent);
    Object::Destroy(parent);  // twice is harmless
    // The handles stay filled after Destroy and read empty once the step has freed the whole tree,
    // child and components included.
    EXPECT_TRUE(c && t && p);
    loop.Step();
    EXPECT_FALSE(c);
    EXPECT_FALSE(t);
    EXPECT_FALSE(p);
    EXPECT_EQ(world.MainScene().ObjectCount(), 0u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:OnDestroy"), 1);
}

TEST_F(Lifecycle, DestroyInsideOnDestroyIsHandledInTheSameFrame) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    // Destroys the next object from its own OnDestroy, so a new request arrives while the frame's
    // removals are already being carried out.
    struct Chain : Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            if (next) Object::Destroy(*next);
        }
    };
    a.AddComponent<Chain>().next = Ref<GameObject>(b);
    Ref<GameObject> hb(b);
    Object::Destroy(a);
    loop.Step();
    // One step has to be enough for both: if b were left for the next frame, this handle would
    // still be filled.
    EXPECT_FALSE(hb);
}

TEST_F(Lifecycle, WorldTeardownRunsDestroyHooks) {
    // Declared outside the block, so it is still there when the world's destructor runs the hooks
    // that write to it.
    std::vector<std::string> local;
    {
        World w;
        w.CreateGameObject("a").AddComponent<Probe>(&local);
    }
    EXPECT_EQ(local.back(), "p:OnDestroy");
}

TEST_F(Lifecycle, TemplateStoreNeverWakesItsObjects) {
    GameObject& tpl = world.Templates().CreateGameObject("tpl");
    Probe& p = tpl.AddComponent<Probe>(&journal);
    loop.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    // Not even Awake ran, and two frames passed without an update.
    EXPECT_EQ(p.updates, 0);
}

TEST_F(Lifecycle, FindByNameAndTypeSkipInactiveUnlessAsked) {
    GameObject& a = world.CreateGameObject("alpha");
    a.AddComponent<Probe>(nullptr);
    EXPECT_EQ(world.MainScene().Find("alpha"), &a);
    EXPECT_NE(world.FindObjectOfType<Probe>(), nullptr);
    a.SetActive(false);
    EXPECT_EQ(world.MainScene().Find("alpha"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    // Passing true widens the search to inactive objects, so the same probe is found again.
    EXPECT_NE(world.FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(Lifecycle, ScenesLoadBesideTheMainSceneByName) {
    world.RegisterScene("Menu", [](Scene& s) { s.CreateGameObject("menu root"); });
    Scene* menu = world.LoadSceneAdditive("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(world.FindScene("Menu"), menu);
    EXPECT_EQ(menu->Find("menu root")->scene().name(), "Menu");
    // A name that was not registered gives null and loads nothing.
    EXPECT_EQ(world.LoadSceneAdditive("Nope"), nullptr);
    world.UnloadScene("Menu");
    // The scene is looked up again only after a frame has run, so the test does not settle whether
    // it goes at once or at the frame's end.
    loop.Step();
    EXPECT_EQ(world.FindScene("Menu"), nullptr);
}

}  // namespace
