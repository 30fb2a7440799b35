/*
 * Checks when trigger enter and exit messages are sent, to whom and in what order. Objects carry a
 * collider and a Recorder, which writes each message to a shared journal and keeps a list of what
 * is inside; the tests step the frame loop, then compare the journal with the exact lines expected
 * and the lists with the pairs physics reports. Two tables cover changes made between steps and
 * changes made from inside a message, and a long random run mixes both. Enters come from the
 * physics step, whereas exits caused by disabling or deactivating are sent at once when no message
 * is running.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine::core;
using engine::math::Vector3;
using engine::physics::BoxCollider;
using engine::physics::CapsuleCollider;
using engine::physics::Collider;
using engine::physics::ITriggerListener;
using engine::physics::PhysicsWorld;
using engine::physics::SphereCollider;

namespace {

using Journal = std::vector<std::string>;

// Writes every trigger message to a journal and keeps a target list the way the damage effects do
// (append on enter, remove the first match on exit), counting exits that match no entry.
class Recorder : public Component, public ITriggerListener {
public:
    // The journal is borrowed and has to outlive the recorder; null turns the writing off but
    // leaves the list and the counter working.
    Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    // Runs inside the next enter (or exit) message only, then clears itself.
    std::function<void(Collider& other)> onEnter;
    // Same one-shot rule as onEnter. It runs after the entry has been removed from the list.
    std::function<void(Collider& other)> onExit;
    // Entries are Refs, so one whose collider has been destroyed tests false instead of dangling.
    // That is how the checks below notice a missing exit.
    std::vector<Ref<Collider>> inside;
    // Goes up when an exit arrives for a collider that is not listed, be it a second exit or one
    // whose enter was never delivered here.
    int unmatchedExits = 0;

    // The order matters: the line is written and the entry added before the hook runs, so whatever
    // the hook sets off comes later in the journal and finds the list up to date.
    void OnTriggerEnter(Collider& other) override {
        if (journal_) journal_->push_back(tag_ + ":Enter:" + other.gameObject().name());
        inside.emplace_back(&other);
        // The hook is taken out of the member before it is called. A further enter caused by the
        // call therefore does not run it again, and the hook is free to install a new one.
        if (auto f = std::exchange(onEnter, nullptr)) f(other);
    }
    void OnTriggerExit(Collider& other) override {
        if (journal_) journal_->push_back(tag_ + ":Exit:" + other.gameObject().name());
        // Matches by identity, not by name, and removes one entry, so a collider entered twice by
        // mistake would stay listed after one exit.
        auto it = std::find_if(inside.begin(), inside.end(), [&](const Ref<Collider>& r) { return r.get() == &other; });
        if (it == inside.end()) ++unmatchedExits;
        else inside.erase(it);
        if (auto f = std::exchange(onExit, nullptr)) f(other);
    }

private:
    // Instantiating a template carries this pointer and the tag over, so a clone writes to the
    // same journal under the template's tag.
    Journal* journal_;
    std::string tag_;
};

// Kept apart from testing::Test so that plain tests and both parameterised suites can share it,
// and so that the table rows can take it as an argument.
class TriggerFixture {
public:
    Journal journal;  // outlives the world: teardown hooks may still run
    World world;
    // Built from world, so it has to stay declared below it: members are initialised in
    // declaration order.
    FrameLoop loop{world};

    PhysicsWorld& physics() { return world.System<PhysicsWorld>(); }

    // A ball collider with a recorder tagged like the object.
    GameObject& Ball(const std::string& name, Vector3 position, bool trigger, float radius = 0.5f,
                     Scene* scene = nullptr) {
        // Without a scene the object is created through the world itself.
        GameObject& go = scene != nullptr ? scene->CreateGameObject(name) : world.CreateGameObject(name);
        go.transform().SetPosition(position);
        auto& c = go.AddComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        // The name given here is the part before the first colon in the journal, while the last
        // part is the name of the other object.
        go.AddComponent<Recorder>(&journal, name);
        return go;
    }
    // Dereferences the lookup directly, so the object must still have a collider; the same goes
    // for RecorderOf and its recorder.
    static Collider& ColliderOf(GameObject& go) { return *go.GetComponent<Collider>(); }
    static Recorder& RecorderOf(GameObject& go) { return *go.GetComponent<Recorder>(); }
    // Hands over the journal and leaves it empty, so each comparison covers just the messages
    // since the last Take.
    Journal Take() { return std::exchange(journal, {}); }

    // No exit without its enter, and whatever a live recorder still lists is really touching it.
    void ExpectListsTrue(std::initializer_list<Ref<Recorder>> recorders) {
        for (const Ref<Recorder>& r : recorders) {
            // The recorder may have been destroyed along with its object, in which case there is
            // no list left to check.
            if (!r) continue;
            EXPECT_EQ(r->unmatchedExits, 0);
            for (const Ref<Collider>& in : r->inside) {
                Collider* own = r->gameObject().GetComponent<Collider>();
                // An ASSERT leaves this helper, not the calling test. It has to come before the
                // dereference below.
                ASSERT_TRUE(in);
                ASSERT_NE(own, nullptr);
                // Checks that what is listed is touching, not that what is touching is listed; the
                // random test at the end compares both ways.
                EXPECT_TRUE(physics().AreTouching(*own, *in));
            }
        }
    }
};

class Triggers : public testing::Test, public TriggerFixture {};

TEST_F(Triggers, OneEnterWhileOverlappingAndOneExitWhenApart) {
    GameObject& area = Ball("Area", {0, 0, 0}, true, 1.0f);
    GameObject& body = Ball("Body", {1.2f, 0, 0}, false);
    EXPECT_TRUE(journal.empty()) << "nothing before the first physics step";
    loop.Step();
    EXPECT_EQ(Take(), (Journal{"Area:Enter:Body", "Body:Enter:Area"}));
    // A pair that goes on overlapping is silent; there is no message for staying inside.
    loop.RunFrames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(physics().AreTouching(ColliderOf(area), ColliderOf(body)));
    body.transform().SetPosition({1.5f, 0, 0});
    loop.Step();
    EXPECT_TRUE(journal.empty()) << "surfaces touching still count as overlapping";
    body.transform().SetPosition({1.6f, 0, 0});
    loop.Step();
    EXPECT_EQ(Take(), (Journal{"Area:Exit:Body", "Body:Exit:Area"}));
    loop.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

// The three groups stand about 20 apart, so they cannot meet. Two solids give nothing, one object
// with two triggers gives nothing, and two triggers do hear each other.
TEST_F(Triggers, NeedsOneTriggerAndTwoObjects) {
    Ball("SolidA", {0, 0, 0}, false);
    Ball("SolidB", {0.5f, 0, 0}, false);
    GameObject& both = Ball("Both", {20, 0, 0}, true);
    // A second collider on the same object never pairs with the first.
    both.AddComponent<BoxCollider>().isTrigger = true;
    Ball("TriggerA", {40, 0, 0}, true);
    Ball("TriggerB", {40.5f, 0, 0}, true);
    loop.Step();
    // The whole journal is compared, so a message from either of the other groups would fail here
    // too.
    EXPECT_EQ(Take(), (Journal{"TriggerA:Enter:TriggerB", "TriggerB:Enter:TriggerA"}));
}

TEST_F(Triggers, ATriggerThatStopsBeingOneEndsItsPairsAtTheNextStep) {
    GameObject& area = Ball("Area", {0, 0, 0}, true, 1.0f);
    Ball("Body", {1.2f, 0, 0}, false);
    // Far touches nothing. It is there so that the world still holds a trigger when Area first
    // turns solid, and holds none when both are switched off later.
    GameObject& far = Ball("Far", {30, 0, 0}, true);
    loop.Step();
    EXPECT_EQ(Take(), (Journal{"Area:Enter:Body", "Body:Enter:Area"}));
    // With another trigger left in the world, and with none at all.
    ColliderOf(area).isTrigger = false;
    // Changing the flag sends nothing by itself; the step finds that the pair no longer has a
    // trigger and ends it, although the two balls still overlap.
    loop.Step();
    EXPECT_EQ(Take(), (Journal{"Area:Exit:Body", "Body:Exit:Area"}));
    ColliderOf(area).isTrigger = true;
    loop.Step();
    EXPECT_EQ(Take(), (Journal{"Area:Enter:Body", "Body:Enter:Area"}));
    ColliderOf(far).isTrigger = false;
    ColliderOf(area).isTrigger = false;
    loop.Step();
    EXPECT_EQ(Take(), (Journal{"Area:Exit:Body", "Body:Exit:Area"}));
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

// Messages go pair by pair in order of creation. Within a pair the listeners of the earlier object
// come first, Area and then Area2, followed by the partner. Body and Other touch at distance 1 but
// are both solid, so they form no pair.
TEST_F(Triggers, EveryListenerOfBothObjectsHearsAndOrderFollowsCreation) {
    GameObject& area = Ball("Area", {0, 0, 0}, true);
    area.AddComponent<Recorder>(&journal, "Area2");
    Ball("Body", {0, 0.5f, 0}, false);
    Ball("Other", {0, -0.5f, 0}, false);
    loop.Step();
    EXPECT_EQ(Take(), (Journal{"Area:Enter:Body", "Area2:Enter:Body", "Body:Enter:Area", "Area:Enter:Other",
                               "Area2:Enter:Other", "Other:Enter:Area"}));
}

// Off and Asleep sit exactly on Area, so nothing but their state keeps them out.
TEST_F(Triggers, InactiveOrDisabledCollidersAndTemplatesTakeNoPart) {
    GameObject& off = Ball("Off", {0, 0, 0}, false);
    ColliderOf(off).SetEnabled(false);
    GameObject& asleep = Ball("Asleep", {0, 0, 0}, false);
    asleep.SetActive(false);
    GameObject& master = world.Templates().CreateGameObject("Master");
    master.AddComponent<SphereCollider>().isTrigger = true;
    Ball("Area", {0, 0, 0}, true);
    loop.Step();
    EXPECT_TRUE(journal.empty());
    // Area alone is left: disabled and inactive colliders and those of templates are not in the
    // list at all.
    EXPECT_EQ(physics().colliders().size(), 1u);
}

TEST_F(Triggers, ReenablingEntersAgainOnTheNextStep) {
    GameObject& area = Ball("Area", {0, 0, 0}, true);
    Ball("Body", {0.5f, 0, 0}, false);
    loop.Step();
    Take();
    ColliderOf(area).SetEnabled(false);
    // No step has run since the collider was disabled, so these exits were sent from within
    // SetEnabled.
    EXPECT_EQ(Take(), (Journal{"Area:Exit:Body", "Body:Exit:Area"}));
    ColliderOf(area).SetEnabled(true);
    EXPECT_TRUE(journal.empty()) << "enters come from the physics step, not from enabling";
    loop.Step();
    EXPECT_EQ(Take(), (Journal{"Area:Enter:Body", "Body:Enter:Area"}));
    // Off and on again before a step still ends the old pair: the exits are sent at once and the
    // enters follow with the step, which makes four lines.
    area.SetActive(false);
    area.SetActive(true);
    loop.Step();
    EXPECT_EQ(Take(), (Journal{"Area:Exit:Body", "Body:Exit:Area", "Area:Enter:Body", "Body:Enter:Area"}));
}

// A pair is formed in the first step; then something makes one side leave, outside any message.
struct LeaveCase {
    const char* name;
    // Receives the fixture as well, because some rows need its world to create a parent or a
    // scene.
    std::function<void(TriggerFixture&, GameObject& area, GameObject& body)> act;
    // What the journal must hold as soon as act returns, before any step.
    Journal atOnce;
    // What the next full frame must add to that.
    Journal byFrameEnd;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

// Rows differ in when the exits arrive and who hears them. Disabling and deactivating report at
// once to both sides. Destroying, moving and turning solid report during the next frame, and an
// object that was destroyed as a whole hears nothing itself.
const LeaveCase LeaveCases[] = {
    {"AreaColliderDisabled", [](auto&, auto& a, auto&) { TriggerFixture::ColliderOf(a).SetEnabled(false); },
     {"Area:Exit:Body", "Body:Exit:Area"}, {}},
    {"BodyColliderDisabled", [](auto&, auto&, auto& b) { TriggerFixture::ColliderOf(b).SetEnabled(false); },
     {"Area:Exit:Body", "Body:Exit:Area"}, {}},
    {"AreaDeactivated", [](auto&, auto& a, auto&) { a.SetActive(false); }, {"Area:Exit:Body", "Body:Exit:Area"}, {}},
    {"BodyParentDeactivated",
     [](TriggerFixture& f, auto&, auto& b) {
         // The holder has no collider of its own, so the exits show that deactivating a parent
         // reaches the child's collider.
         GameObject& holder = f.world.CreateGameObject("Holder");
         b.transform().SetParent(&holder.transform());
         holder.SetActive(false);
     },
     {"Area:Exit:Body", "Body:Exit:Area"}, {}},
    // A destroyed object works until the frame ends; then its partner hears the exit.
    {"BodyDestroyed", [](auto&, auto&, auto& b) { Object::Destroy(b); }, {}, {"Area:Exit:Body"}},
    {"AreaDestroyed", [](auto&, auto& a, auto&) { Object::Destroy(a); }, {}, {"Body:Exit:Area"}},
    {"BodyParentDestroyed",
     [](TriggerFixture& f, auto&, auto& b) {
         GameObject& holder = f.world.CreateGameObject("Holder");
         b.transform().SetParent(&holder.transform());
         Object::Destroy(holder);
     },
     {}, {"Area:Exit:Body"}},
    // Only the collider goes: the object and its listener stay and hear the exit too.
    {"BodyColliderDestroyed", [](auto&, auto&, auto& b) { Object::Destroy(TriggerFixture::ColliderOf(b)); }, {},
     {"Area:Exit:Body", "Body:Exit:Area"}},
    {"BodyMovedAway", [](auto&, auto&, auto& b) { b.transform().SetPosition({5, 0, 0}); }, {},
     {"Area:Exit:Body", "Body:Exit:Area"}},
    {"AreaTurnedSolid", [](auto&, auto& a, auto&) { TriggerFixture::ColliderOf(a).isTrigger = false; }, {},
     {"Area:Exit:Body", "Body:Exit:Area"}},
    {"BodySceneUnloaded",
     [](TriggerFixture& f, auto&, auto& b) {
         // The body was not created in this scene. Parenting it to an object that lives there is
         // what makes unloading the scene take it along.
         Scene& side = f.world.CreateScene("Side");
         GameObject& holder = side.CreateGameObject("Holder");
         b.transform().SetParent(&holder.transform());
         f.world.UnloadScene("Side");
     },
     {}, {"Area:Exit:Body"}},
};

class LeavingCollider : public testing::TestWithParam<LeaveCase>, public TriggerFixture {};

// Splits the outcome into what is sent during the change and what the following frame adds, then
// runs two more frames to see that nothing is repeated.
TEST_P(LeavingCollider, SendsEachExitOnceAndLeavesNoTarget) {
    const LeaveCase& c = GetParam();
    GameObject& area = Ball("Area", {0, 0, 0}, true);
    GameObject& body = Ball("Body", {0.5f, 0, 0}, false);
    // Held as Refs because some rows destroy the object. The final check can then skip a recorder
    // that has gone, which a plain reference would not allow.
    Ref<Recorder> areaRec = &RecorderOf(area), bodyRec = &RecorderOf(body);
    loop.Step();
    ASSERT_EQ(Take(), (Journal{"Area:Enter:Body", "Body:Enter:Area"}));
    c.act(*this, area, body);
    EXPECT_EQ(Take(), c.atOnce);
    loop.Step();
    EXPECT_EQ(Take(), c.byFrameEnd);
    loop.RunFrames(2);
    EXPECT_TRUE(journal.empty()) << "no second exit and no new enter";
    EXPECT_EQ(physics().touchingPairCount(), 0u);
    ExpectListsTrue({areaRec, bodyRec});
}

INSTANTIATE_TEST_SUITE_P(Table, LeavingCollider, testing::ValuesIn(LeaveCases),
                         [](const testing::TestParamInfo<LeaveCase>& i) { return std::string(i.param.name); });

// Something happens inside a message of the step that forms the pair (or of the step that ends it).
struct CallbackCase {
    const char* name;
    bool duringExit;  // act in the exit message (the body is moved away first) instead of the enter
    // Picks whose hook is set, which decides how many listeners have already been told when the
    // change happens.
    bool actOnBody;   // the body's listener acts instead of the area's
    std::function<void(TriggerFixture&, GameObject& area, GameObject& body)> act;
    // Messages of the step in which the hook runs, including those the hook caused.
    Journal thatStep;
    // Messages of the step after it. Lines here mean that a new pair was formed, not that the old
    // one went on.
    Journal nextStep;
};
void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }

// Outside a message this sends the exits before it returns; inside one they wait until the running
// message is done.
void Off(GameObject& o) { TriggerFixture::ColliderOf(o).SetEnabled(false); }

// The exit goes to those who heard the enter. If the area cuts the pair in its own enter, the body
// gets neither message; if the body does so, both have been told and both get an exit. Destruction
// is deferred, so in AreaDestroysBody the body still hears its enter before the area hears the
// exit. In the exit rows the pair is already ending, so switching off or destroying a side adds no
// second exit.
const CallbackCase CallbackCases[] = {
    // The exit follows the message that caused it; the body, not yet told of the enter, hears nothing.
    {"AreaSwitchesItselfOff", false, false, [](auto&, auto& a, auto&) { Off(a); },
     {"Area:Enter:Body", "Area:Exit:Body"}, {}},
    {"AreaSwitchesBodyOff", false, false, [](auto&, auto&, auto& b) { Off(b); },
     {"Area:Enter:Body", "Area:Exit:Body"}, {}},
    {"AreaDeactivatesItself", false, false, [](auto&, auto& a, auto&) { a.SetActive(false); },
     {"Area:Enter:Body", "Area:Exit:Body"}, {}},
    {"BodySwitchesAreaOff", false, true, [](auto&, auto& a, auto&) { Off(a); },
     {"Area:Enter:Body", "Body:Enter:Area", "Area:Exit:Body", "Body:Exit:Area"}, {}},
    {"AreaDestroysBody", false, false, [](auto&, auto&, auto& b) { Object::Destroy(b); },
     {"Area:Enter:Body", "Body:Enter:Area", "Area:Exit:Body"}, {}},
    {"AreaDestroysOwnCollider", false, false,
     [](auto&, auto& a, auto&) { Object::Destroy(TriggerFixture::ColliderOf(a)); },
     {"Area:Enter:Body", "Body:Enter:Area", "Area:Exit:Body", "Body:Exit:Area"}, {}},
    {"AreaTogglesItself", false, false,
     [](auto&, auto& a, auto&) {
         // Switching back on at once does not rescue the pair: it has been cut, and a fresh enter
         // follows in the next step.
         Off(a);
         TriggerFixture::ColliderOf(a).SetEnabled(true);
     },
     {"Area:Enter:Body", "Area:Exit:Body"}, {"Area:Enter:Body", "Body:Enter:Area"}},
    {"AreaAddsCollider", false, false, [](TriggerFixture& f, auto&, auto&) { f.Ball("Extra", {-0.5f, 0, 0}, false); },
     {"Area:Enter:Body", "Body:Enter:Area"}, {"Area:Enter:Extra", "Extra:Enter:Area"}},
    {"AreaSwitchesBodyOffOnExit", true, false, [](auto&, auto&, auto& b) { Off(b); },
     {"Area:Exit:Body", "Body:Exit:Area"}, {}},
    {"AreaDeactivatesItselfOnExit", true, false, [](auto&, auto& a, auto&) { a.SetActive(false); },
     {"Area:Exit:Body", "Body:Exit:Area"}, {}},
    {"BodyDestroysAreaOnExit", true, true, [](auto&, auto& a, auto&) { Object::Destroy(a); },
     {"Area:Exit:Body", "Body:Exit:Area"}, {}},
    {"AreaMovesBodyBackOnExit", true, false, [](auto&, auto&, auto& b) { b.transform().SetPosition({0.5f, 0, 0}); },
     {"Area:Exit:Body", "Body:Exit:Area"}, {"Area:Enter:Body", "Body:Enter:Area"}},
};

class CallbackChanges : public testing::TestWithParam<CallbackCase>, public TriggerFixture {};

// For exit rows an extra step forms the pair first; for enter rows the step that forms it is the
// one under test.
TEST_P(CallbackChanges, KeepEnterAndExitPaired) {
    const CallbackCase& c = GetParam();
    GameObject& area = Ball("Area", {0, 0, 0}, true);
    GameObject& body = Ball("Body", {0.5f, 0, 0}, false);
    Ref<Recorder> areaRec = &RecorderOf(area), bodyRec = &RecorderOf(body);
    Recorder& actor = c.actOnBody ? RecorderOf(body) : RecorderOf(area);
    // Captures by reference, which holds because the hook runs inside a step of this test while
    // the row and both objects are still there.
    auto action = [this, &c, &area, &body](Collider&) { c.act(*this, area, body); };
    if (c.duringExit) {
        loop.Step();
        ASSERT_EQ(Take(), (Journal{"Area:Enter:Body", "Body:Enter:Area"}));
        // The radii add up to 1, so at distance 5 the next step is bound to end the pair.
        body.transform().SetPosition({5, 0, 0});
        // Set after the pair has formed, so the hook meets the exit and not the enter.
        actor.onExit = action;
    } else {
        actor.onEnter = action;
    }
    loop.Step();
    EXPECT_EQ(Take(), c.thatStep);
    loop.Step();
    EXPECT_EQ(Take(), c.nextStep);
    loop.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    // The lists must be right as well as the journal: a listener left with a stale entry would
    // fail here.
    ExpectListsTrue({areaRec, bodyRec});
}

INSTANTIATE_TEST_SUITE_P(Table, CallbackChanges, testing::ValuesIn(CallbackCases),
                         [](const testing::TestParamInfo<CallbackCase>& i) { return std::string(i.param.name); });

// Listeners are told one after another. The first one ends the pair, so the enter stops there and
// the exit goes back to that listener alone.
TEST_F(Triggers, PairEndedMidEnterReachesNoLaterListener) {
    GameObject& area = Ball("Area", {0, 0, 0}, true);
    Recorder& second = area.AddComponent<Recorder>(&journal, "Area2");
    GameObject& body = Ball("Body", {0.5f, 0, 0}, false);
    RecorderOf(area).onEnter = [&](Collider&) { Off(body); };
    loop.Step();
    // Area2 and the body never heard the enter, so they get no exit either.
    EXPECT_EQ(Take(), (Journal{"Area:Enter:Body", "Area:Exit:Body"}));
    EXPECT_EQ(second.unmatchedExits, 0);
    EXPECT_TRUE(RecorderOf(area).inside.empty());
}

// One step finds two new pairs for the area. Its first enter deactivates it, which drops the pair
// with Body2 before anyone hears of it, so that pair has no exit either.
TEST_F(Triggers, SwitchingOffInsideAMessageSkipsItsOtherNewPairs) {
    GameObject& area = Ball("Area", {0, 0, 0}, true);
    Ball("Body", {0.5f, 0, 0}, false);
    Ball("Body2", {-0.5f, 0, 0}, false);
    RecorderOf(area).onEnter = [&](Collider&) { area.SetActive(false); };
    loop.Step();
    EXPECT_EQ(Take(), (Journal{"Area:Enter:Body", "Area:Exit:Body"}));
    loop.Step();
    EXPECT_TRUE(journal.empty());
    area.SetActive(true);
    loop.Step();
    // Once active again the area enters with both bodies, pair by pair in creation order.
    EXPECT_EQ(Take(), (Journal{"Area:Enter:Body", "Body:Enter:Area", "Area:Enter:Body2", "Body2:Enter:Area"}));
}

TEST_F(Triggers, ExitsCausedByAnExitComeAfterIt) {
    // Leaving one body makes the area switch off: its other pair ends right after, not inside the call.
    GameObject& area = Ball("Area", {0, 0, 0}, true);
    GameObject& body = Ball("Body", {0.5f, 0, 0}, false);
    Ball("Body2", {-0.5f, 0, 0}, false);
    loop.Step();
    Take();
    int depth = 0;
    RecorderOf(area).onExit = [&](Collider&) {
        ++depth;
        Off(area);
        // The area is already off at this point, yet the last line is still the exit being
        // handled, so the exits caused by Off have been held back.
        EXPECT_EQ(journal.back(), "Area:Exit:Body") << "nothing delivered inside this call";
        --depth;
    };
    body.transform().SetPosition({5, 0, 0});
    loop.Step();
    EXPECT_EQ(depth, 0);
    // Body still gets its half of the first exit before the pair with Body2 ends. The last two
    // lines also prove that the hook ran, since Body2 never moved.
    EXPECT_EQ(Take(), (Journal{"Area:Exit:Body", "Body:Exit:Area", "Area:Exit:Body2", "Body2:Exit:Area"}));
}

// Uses a world of its own, because the fixture's world is destroyed only after the test body has
// ended, too late to check anything.
TEST_F(Triggers, WorldTeardownSendsNothingAndFreesCleanly) {
    auto* w = new World();
    Journal local;
    GameObject& a = w->CreateGameObject("A");
    a.AddComponent<SphereCollider>().isTrigger = true;
    a.AddComponent<Recorder>(&local, "A");
    GameObject& b = w->CreateGameObject("B");
    b.AddComponent<CapsuleCollider>();
    b.AddComponent<Recorder>(&local, "B");
    w->Step(1.0f / 60.0f);
    // One enter for each of the two objects, so the pair is still open when the world is deleted.
    EXPECT_EQ(local.size(), 2u);
    delete w;
    // Deleting a world with an open pair adds no exit lines.
    EXPECT_EQ(local.size(), 2u);
}

TEST_F(Triggers, InstantiatedCopiesJoinOnTheirOwn) {
    GameObject& master = world.Templates().CreateGameObject("Effect");
    auto& box = master.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 2, 2};
    master.AddComponent<Recorder>(&journal, "Effect");
    Ball("Body", {0.9f, 0, 0}, false);
    // The box was set up before this call, so the checks below show that the copy took over the
    // trigger flag and the size.
    GameObject& copy = world.Instantiate(master);
    auto* copied = copy.GetComponent<BoxCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isTrigger);
    EXPECT_EQ(copied->size, Vector3(2, 2, 2));
    loop.Step();
    // Body was created before the copy and so comes first. The copy's object has a new name, but
    // its recorder kept the tag Effect. A message from the template itself would make the journal
    // longer.
    EXPECT_EQ(Take(), (Journal{"Body:Enter:Effect(Clone)", "Effect:Enter:Body"}));
}

// Many moving bodies and areas, and messages that switch, destroy, deactivate and create colliders at
// random: every list kept from the messages matches the pairs physics reports, after every frame.
TEST_F(Triggers, RandomChangesInsideMessagesKeepListsExact) {
    // A fixed seed makes a failing frame repeatable with the same standard library. The float
    // distribution is not specified exactly, so another library may give a different run.
    std::mt19937 rng(20240611u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
    // Refs, because objects are destroyed at random while they are listed here.
    std::vector<Ref<GameObject>> objects;
    // Never reset, so names stay unique even when old objects are gone, and a failure message
    // points to one object.
    int made = 0;
    auto make = [&](Vector3 at) {
        std::string name = "O" + std::to_string(made++);
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(at);
        // Picks the collider type; the boxes and capsules also get random sizes or axes, and the
        // yaw set below gives their shapes varied directions.
        int kind = static_cast<int>(rng() % 3u);
        Collider* c = nullptr;
        if (kind == 0) c = &go.AddComponent<SphereCollider>(Vector3::zero(), uniform(0.3f, 1.2f));
        else if (kind == 1) c = &go.AddComponent<BoxCollider>(Vector3::zero(), Vector3(uniform(0.5f, 2), 1, uniform(0.5f, 2)));
        else c = &go.AddComponent<CapsuleCollider>(Vector3::zero(), 0.4f, 2.0f, static_cast<int>(rng() % 3u));
        c->isTrigger = chance(0.5f);
        go.transform().SetEulerAngles({0, uniform(0, 360), 0});
        go.AddComponent<Recorder>(&journal, name);
        objects.emplace_back(&go);
    };
    for (int i = 0; i < 24; ++i) make({uniform(-4, 4), 0, uniform(-4, 4)});

    // Can return null for two reasons: the list is empty, or the chosen object has been destroyed
    // and its Ref is now empty.
    auto pick = [&]() -> GameObject* {
        if (objects.empty()) return nullptr;
        return objects[rng() % objects.size()].get();
    };
    int actions = 0;
    auto randomAction = [&](Collider&) {
        // Counted before the target is chosen, so a call that finds no target is included in the
        // total checked at the end.
        ++actions;
        GameObject* target = pick();
        if (target == nullptr) return;
        // The six choices are toggling the collider, toggling the object, destroying either one,
        // creating a new object and moving the target.
        switch (rng() % 6u) {
            case 0: if (auto* c = target->GetComponent<Collider>()) c->SetEnabled(!c->enabled()); break;
            case 1: target->SetActive(!target->activeSelf()); break;
            case 2: Object::Destroy(*target); break;
            case 3: if (auto* c = target->GetComponent<Collider>()) Object::Destroy(*c); break;
            // The new object starts at the target's position, so it is likely to form a pair in
            // the next step.
            case 4: make(target->transform().position()); break;
            default: target->transform().SetPosition({uniform(-4, 4), 0, uniform(-4, 4)}); break;
        }
    };

    for (int frame = 0; frame < 400; ++frame) {
        // Drops the objects destroyed in earlier frames before their Refs are used below.
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        for (auto& r : objects) {
            GameObject& go = *r;
            if (chance(0.3f)) go.transform().Translate({uniform(-0.6f, 0.6f), 0, uniform(-0.6f, 0.6f)});
            // Pulls strays back to within 3 on each axis, which keeps the area crowded so that
            // pairs go on forming.
            if (go.transform().position().magnitude() > 5.0f) go.transform().SetPosition({uniform(-3, 3), 0, uniform(-3, 3)});
            // An active object goes off with a chance of 2 percent and an inactive one comes back
            // with 30 percent, so most of them stay in play.
            if (chance(go.activeSelf() ? 0.02f : 0.3f)) go.SetActive(!go.activeSelf());
            if (auto* c = go.GetComponent<Collider>(); c != nullptr && !c->enabled() && chance(0.3f)) c->SetEnabled(true);
            Recorder* rec = go.GetComponent<Recorder>();
            if (rec != nullptr && chance(0.15f)) rec->onEnter = randomAction;
            if (rec != nullptr && chance(0.15f)) rec->onExit = randomAction;
        }
        while (objects.size() < 30) make({uniform(-4, 4), 0, uniform(-4, 4)});
        loop.Step();

        for (auto& r : objects) {
            // Destroyed during this step, and emptied from the list at the start of the next
            // frame.
            if (!r) continue;
            Recorder* rec = r->GetComponent<Recorder>();
            // The random actions destroy whole objects or colliders but not a recorder alone, so a
            // living object must still have one.
            ASSERT_NE(rec, nullptr);
            ASSERT_EQ(rec->unmatchedExits, 0) << "frame " << frame;
            // Null once the object's collider has been destroyed. The touching list then stays
            // empty, so the recorder's list must be empty as well.
            Collider* own = r->GetComponent<Collider>();
            std::vector<Collider*> listed;
            for (auto& in : rec->inside) {
                // A listed collider that has been destroyed means its exit was never delivered to
                // this recorder.
                ASSERT_TRUE(in) << "a destroyed collider stayed listed, frame " << frame;
                listed.push_back(in.get());
            }
            std::vector<Collider*> touching;
            if (own != nullptr)
                for (Collider* other : physics().colliders())
                    if (other != own && physics().AreTouching(*own, *other)) touching.push_back(other);
            // The recorder lists colliders in the order they entered and physics in its own order,
            // so both are sorted before they are compared.
            std::sort(listed.begin(), listed.end());
            std::sort(touching.begin(), touching.end());
            // Equality covers both directions: a missed enter, a missed exit and an entry listed
            // twice would each make the two differ.
            ASSERT_EQ(listed, touching) << r->name() << " at frame " << frame;
        }
    }
    // The run really formed and broke pairs, many of them from inside messages.
    auto count = [&](const char* what) {
        return std::count_if(journal.begin(), journal.end(),
                             [&](const std::string& line) { return line.find(what) != std::string::npos; });
    };
    // Take is not called in this test, so the journal holds the whole run. A pair normally adds a
    // line for either side, so 1000 lines stand for roughly half as many pairs.
    EXPECT_GT(count(":Enter:"), 1000);
    EXPECT_GT(count(":Exit:"), 1000);
    // Without enough hooks having run, the checks above would say little about changes made inside
    // messages.
    EXPECT_GT(actions, 200);
}

}  // namespace
