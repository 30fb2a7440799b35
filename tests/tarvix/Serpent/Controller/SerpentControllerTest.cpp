/*
 * Runs whole serpents down the road, from spawning through losses to death or arrival at the end.
 * SpawnSerpent builds head, segments and tail from the configuration, and the loop then moves them
 * frame by frame while tests kill segments directly and record the events. Killing a segment takes
 * it out of the model's list, raises the speed and makes the serpent hold until the gap is closed.
 * The game ends one way only: either the last loss reports a death or the head reports the end,
 * and later kills cannot turn the one into the other.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "tarvix/Serpent/Controller/SerpentController.h"
#include "tarvix/Serpent/Model/HealthLinearStrategy.h"
#include "tarvix/Serpent/View/SerpentHeadView.h"
#include "tests/tarvix/Serpent/SerpentTestScene.h"

namespace Tarvix::Serpent::Test {
namespace {

using Controller::SerpentController;
using SegmentPtr = SerpentController::SegmentPtr;

// A serpent of 5 segments of 4 on the straight road, with an animated head whose state changes are
// recorded.
class SerpentControllerTest : public SerpentTestScene {
protected:
    std::vector<std::string> headStates;
    // Members are initialised in the order they are declared: the head kind needs this template,
    // and MakeConfig further down reads head, tail and base. Moving one of them below its user
    // would hand over an uninitialised value.
    engine::core::GameObject& headTemplate = MakeHeadTemplate();
    std::shared_ptr<Model::SegmentConfig> head = Kind("Head", 1, 1.0f, false, &headTemplate);
    std::shared_ptr<Model::SegmentConfig> tail = Kind("Tail", 1, 1.0f, false);
    std::shared_ptr<Model::SegmentConfig> base = Kind("Base", 4, 1.0f, true);
    std::shared_ptr<Model::SegmentConfig> special = Kind("Special", 4, 1.0f, true);
    std::shared_ptr<Model::SerpentConfig> config = MakeConfig();
    engine::core::GameObject& serpentObject = world.CreateGameObject("Serpent");
    SerpentController* serpent = nullptr;

    void SetUp() override {
        serpentObject.SetActive(false);
        serpent = &serpentObject.AddComponent<SerpentController>(config);
        serpentObject.SetActive(true);
    }

    std::shared_ptr<Model::SerpentConfig> MakeConfig() {
        auto c = std::make_shared<Model::SerpentConfig>();
        c->HeadConfig = head;
        c->TailConfig = tail;
        c->BaseSegmentConfig = base;
        c->HealthStrategy = std::make_shared<Model::HealthLinearStrategy>(1000, 100);
        return c;
    }

    // Attack and Die get transitions without a source state. SegmentLoss is tied to the three
    // living states, so nothing leads from Die back to a flinch.
    engine::core::GameObject& MakeHeadTemplate() {
        engine::core::GameObject& t = MakeBodyTemplate("Head");
        auto animation = std::make_shared<engine::animation::AnimatorController>();
        animation->AddState({"Idle", 1.0f, true, ""});
        for (const char* state : {"Attack", "SegmentLoss", "Die"}) animation->AddState({state, 0.5f, false, ""});
        animation->AddTransition("Attack", "Attack");
        animation->AddTransition("Die", "Die");
        // A dead serpent does not flinch any more.
        for (const char* from : {"Idle", "Attack", "SegmentLoss"}) animation->AddTransition("SegmentLoss", "SegmentLoss", from);
        t.AddComponent<engine::animation::Animator>(animation);
        t.AddComponent<View::SerpentHeadView>();
        return t;
    }

    // Leaves out the head at the front and the tail at the back, so a serpent must have been
    // spawned. The result is a copy: kills shrink the model's list, but not the one a test is
    // looping over, and the shared pointers keep killed segments usable.
    std::vector<SegmentPtr> Destroyable() const {
        const auto& all = serpent->model()->SerpentSegments;
        return {all.begin() + 1, all.end() - 1};
    }

    // Runs until the serpent has entered the road far enough for every destroyable segment to show.
    void Crawl(float distance) {
        // A failed ASSERT returns from this helper only; the calling test carries on. The frame
        // limit keeps a serpent that never gets there from hanging the run.
        ASSERT_TRUE(loop.RunUntil([&] { return serpent->model()->DistanceTraveled >= distance; }, 100000));
    }

    // Call it once the head is on the road: before that it has no body part and front() would be
    // invalid. It watches the current head only, so a new spawn needs a new call.
    void WatchHead() {
        auto* animator = serpent->headSegment()->BodyParts().front()->GetComponent<engine::animation::Animator>();
        animator->OnStateChanged.Subscribe([this](const std::string& s) { headStates.push_back(s); });
    }

    // Goes straight to the health controller, past body parts, colliders and defence.
    static void Kill(const SegmentPtr& segment) { segment->HealthController()->Die(); }
};

TEST_F(SerpentControllerTest, SpawnBuildsHeadSegmentsAndTailInRoadOrder) {
    serpent->SpawnSerpent(3, 1678);
    const auto& all = serpent->model()->SerpentSegments;
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all.front(), serpent->headSegment());
    EXPECT_EQ(all.front()->SegmentConfig(), head);
    EXPECT_EQ(all.back()->SegmentConfig(), tail);
    // Head and tail are the two that cannot be removed, which is also why they carry no health
    // worth drawing.
    EXPECT_EQ(serpent->model()->NonRemovableSegments, (std::vector<SegmentPtr>{all.front(), all.back()}));
    EXPECT_EQ(all.front()->HealthController(), nullptr);
    for (const SegmentPtr& s : Destroyable()) EXPECT_EQ(s->SegmentConfig(), base) << "no special kind configured";
    EXPECT_TRUE(serpent->model()->CanSerpentMove);
    int total = 0;
    for (const SegmentPtr& s : Destroyable()) total += s->DrawnHealth();
    // The tolerance covers the fractions lost when each of the five shares becomes a whole number,
    // less than 1 apiece.
    EXPECT_NEAR(total, 1200, 5) << "stage 3 of 1000 + 100 per stage";
}

TEST_F(SerpentControllerTest, TheSameStageAndSeedGiveTheSameSerpent) {
    config->SegmentConfigsPerStage = {{special, 1}};
    config->SpecialSegmentLimitByType = 2;
    auto record = [&] {
        // The kinds are compared by address, so equality means the very same configuration objects
        // in the same order with the same health.
        std::vector<std::pair<const Model::SegmentConfig*, int>> kinds;
        for (const SegmentPtr& s : Destroyable()) kinds.emplace_back(s->SegmentConfig().get(), s->DrawnHealth());
        return kinds;
    };
    serpent->SpawnSerpent(4, 555);
    auto first = record();
    loop.RunFrames(30);
    // Disturbs the generator, so that the second serpent can only match if the seed passed to
    // SpawnSerpent decides everything.
    engine::core::Random::init(999);
    serpent->SpawnSerpent(4, 555);
    EXPECT_EQ(record(), first);
    // The special kind is available at stage 4, but the limit of 2 per type holds it to two of the
    // five segments.
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [&](auto& k) { return k.first == special.get(); }), 2);
    serpent->SpawnSerpent(4, 556);
    EXPECT_NE(record(), first) << "another seed, another serpent";
}

TEST_F(SerpentControllerTest, SpecialEntriesAloneCanFillTheWholeSerpent) {
    config->SegmentConfigsPerStage = {{special, 2}};
    struct Case {
        int stage;
        const Model::SegmentConfig* every;
    };
    // The entry opens at stage 2, that stage included: stage 1 gets base segments only, stages 2
    // and 9 get nothing but special ones.
    const Case cases[] = {{1, base.get()}, {2, special.get()}, {9, special.get()}};
    for (const Case& c : cases) {
        serpent->SpawnSerpent(c.stage, 77);
        for (const SegmentPtr& s : Destroyable()) EXPECT_EQ(s->SegmentConfig().get(), c.every) << c.stage;
    }
}

TEST_F(SerpentControllerTest, SpeedGrowsWithEveryLossOnceTheHoldEnds) {
    serpent->SpawnSerpent(1, 1678);
    Crawl(25.0f);
    std::vector<SegmentPtr> segments = Destroyable();
    for (int i = 0; i < 4; ++i) Kill(segments[static_cast<std::size_t>(i)]);
    // The new speed can be read at once, although the serpent does not yet move with it.
    EXPECT_FLOAT_EQ(serpent->GetCurrentSpeed(), 4.2f);
    auto* model = serpent->model();
    loop.Step();  // the frame of the first pull-back step still moves
    ASSERT_TRUE(model->IsRewinding());
    int held = 0;
    float before = model->DistanceTraveled;
    while (true) {
        loop.Step();
        // An exact comparison is enough here, because the distance is left untouched during the
        // hold.
        if (model->DistanceTraveled != before) break;
        ++held;
        ASSERT_LT(held, 1000);
    }
    EXPECT_GT(held, 10) << "the serpent stands still while its front closes the gap";
    EXPECT_FALSE(model->IsRewinding());
    // The first frame after the hold covers a full step at the raised speed, 4.2 / 60 = 0.07. No
    // time is made up for the frames spent standing.
    EXPECT_FLOAT_EQ(model->DistanceTraveled, before + 4.2f * (1.0f / 60.0f));
}

TEST_F(SerpentControllerTest, TheLastLossWinsOnceAndFreezesTheSerpent) {
    std::vector<std::string> events;
    serpent->OnSerpentDie.Subscribe([&](int n) { events.push_back("die " + std::to_string(n)); });
    serpent->OnSegmentDestroyed.Subscribe([&] { events.push_back("destroyed"); });
    serpent->SpawnSerpent(1, 1678);
    Crawl(25.0f);
    WatchHead();
    std::vector<SegmentPtr> segments = Destroyable();
    for (const SegmentPtr& s : segments) {
        Kill(s);
        loop.Step();
    }
    // On the last loss the death is reported before the segment's own event, so a listener to
    // OnSegmentDestroyed already finds the serpent dead.
    EXPECT_EQ(events, (std::vector<std::string>{"destroyed", "destroyed", "destroyed", "destroyed", "die 5", "destroyed"}));
    EXPECT_TRUE(serpent->model()->IsSerpentDead());
    float frozen = serpent->model()->DistanceTraveled;
    // Taken before the frames run, to see whether the object outlives them.
    engine::core::Ref<engine::core::GameObject> last(segments.back()->SerpentObject());
    loop.RunFrames(120);
    EXPECT_EQ(serpent->model()->DistanceTraveled, frozen);
    EXPECT_TRUE(last) << "the last segment stays on screen until the field is cleared";
    // The head flinches at every loss, the last one included, then dies: triggers go in the order set.
    EXPECT_EQ(headStates,
              (std::vector<std::string>{"SegmentLoss", "SegmentLoss", "SegmentLoss", "SegmentLoss", "SegmentLoss", "Die"}));
}

TEST_F(SerpentControllerTest, ReachingTheEndIsReportedOnceWithTheLosses) {
    std::vector<int> reached;
    serpent->OnReachEnd.Subscribe([&](int n) { reached.push_back(n); });
    config->MinSpeed = 20.0f;
    config->MaxSpeed = 20.0f;
    serpent->SpawnSerpent(1, 1678);
    Crawl(25.0f);
    WatchHead();
    // The first kill takes its segment out of the list, so index 1 names another segment in the
    // second call and two losses are counted.
    Kill(Destroyable()[1]);
    Kill(Destroyable()[1]);
    ASSERT_TRUE(loop.RunUntil([&] { return !reached.empty(); }, 100000));
    // An extra second of frames would show a second report if arrival were checked again.
    loop.RunFrames(60);
    EXPECT_EQ(reached, (std::vector<int>{2}));
    EXPECT_FALSE(serpent->model()->CanSerpentMove);
    float headAt = serpent->headSegment()->DistanceTraveled();
    // The end counts as reached 2 before the road's length. The head may overshoot by up to one
    // frame's travel, 20 / 60 or about 0.33.
    EXPECT_NEAR(headAt, path.path().length() - 2.0f, 20.0f / 60.0f + 1e-3f);
    EXPECT_NE(std::find(headStates.begin(), headStates.end(), "Attack"), headStates.end());
}

TEST_F(SerpentControllerTest, KillsAfterReachingTheEndDoNotTurnTheLossIntoAWin) {
    std::vector<std::string> events;
    serpent->OnReachEnd.Subscribe([&](int n) { events.push_back("end " + std::to_string(n)); });
    serpent->OnSerpentDie.Subscribe([&](int n) { events.push_back("die " + std::to_string(n)); });
    serpent->OnSegmentDestroyed.Subscribe([&] { events.push_back("destroyed"); });
    config->MinSpeed = 30.0f;
    config->MaxSpeed = 30.0f;
    serpent->SpawnSerpent(1, 1678);
    ASSERT_TRUE(loop.RunUntil([&] { return !events.empty(); }, 100000));
    WatchHead();
    // Effects still in flight finish the serpent off.
    for (const SegmentPtr& s : Destroyable()) {
        Kill(s);
        loop.Step();
    }
    // All five losses are still announced, but without a "die 5" among them, since the end was
    // reported first.
    EXPECT_EQ(events, (std::vector<std::string>{"end 0", "destroyed", "destroyed", "destroyed", "destroyed", "destroyed"}));
    EXPECT_EQ(std::find(headStates.begin(), headStates.end(), "Die"), headStates.end()) << "the head keeps attacking";

    // The next serpent on the road can win again.
    config->MinSpeed = 1.0f;
    config->MaxSpeed = 1.0f;
    serpent->SpawnSerpent(1, 1678);
    // Drops what the first serpent reported. The subscriptions belong to the controller and stay
    // in force across spawns.
    events.clear();
    Crawl(25.0f);
    // No frame runs between these kills, and the order of events is still the same as with a step
    // after each.
    for (const SegmentPtr& s : Destroyable()) Kill(s);
    EXPECT_EQ(events, (std::vector<std::string>{"destroyed", "destroyed", "destroyed", "destroyed", "die 5", "destroyed"}));
}

TEST_F(SerpentControllerTest, ReachingTheEndUntouchedReportsZero) {
    std::vector<int> reached;
    serpent->OnReachEnd.Subscribe([&](int n) { reached.push_back(n); });
    config->MinSpeed = 30.0f;
    serpent->SpawnSerpent(1, 1678);
    ASSERT_TRUE(loop.RunUntil([&] { return !reached.empty(); }, 100000));
    EXPECT_EQ(reached, (std::vector<int>{0}));
}

TEST_F(SerpentControllerTest, VisibleLookupsAndTheRandomPick) {
    serpent->SpawnSerpent(1, 1678);
    // Right after spawning nothing has entered the road, so there is nothing to pick.
    EXPECT_EQ(serpent->GetRandomVisibleSegment(), nullptr);
    Crawl(10.0f);
    std::vector<SegmentPtr> segments = Destroyable();
    // Last and first run from the back of the serpent: last is the visible segment nearest the
    // head, first the one that entered most recently.
    EXPECT_EQ(serpent->GetLastVisibleSegment(), segments[0]);
    EXPECT_EQ(serpent->GetFirstVisibleSegment(), segments[2]) << "at 10 the third segment has just entered";
    auto visible = serpent->model()->VisibleSegments.ToList();
    engine::core::Random::init(8);
    SegmentPtr picked = serpent->GetRandomVisibleSegment();
    // The same seed replays the draw, which shows that the pick is one index into the visible list
    // in its own order.
    engine::core::Random::init(8);
    EXPECT_EQ(picked, visible[static_cast<std::size_t>(engine::core::Random::range(0, static_cast<int>(visible.size())))]);
}

TEST_F(SerpentControllerTest, ASecondSpawnClearsTheFirstSerpent) {
    serpent->SpawnSerpent(1, 1678);
    Crawl(10.0f);
    std::vector<engine::core::Ref<engine::core::GameObject>> old;
    for (const SegmentPtr& s : serpent->model()->SerpentSegments) old.emplace_back(s->SerpentObject());
    serpent->SpawnSerpent(1, 1678);
    // The old objects go at the next step, so counting children before it could include both
    // serpents.
    loop.Step();
    for (auto& o : old) EXPECT_FALSE(o);
    // Head, five segments and tail of the new serpent; leftovers of the old one would raise the
    // count.
    EXPECT_EQ(serpentObject.transform().childCount(), 7);
    serpent->DestroySerpent();
    loop.Step();
    EXPECT_EQ(serpentObject.transform().childCount(), 0);
    EXPECT_EQ(serpent->headSegment(), nullptr);
    EXPECT_FALSE(serpent->model()->IsSerpentInitialized());
}

TEST_F(SerpentControllerTest, ABrokenConfigurationIsRefusedBeforeTheOldSerpentIsTouched) {
    serpent->SpawnSerpent(1, 1678);
    std::size_t before = serpent->model()->SerpentSegments.size();
    config->HealthStrategy = nullptr;
    EXPECT_THROW(serpent->SpawnSerpent(1, 1678), std::runtime_error);
    // A valid strategy again, so that the next refusal can only come from the missing base kind.
    config->HealthStrategy = std::make_shared<Model::HealthLinearStrategy>(100, 0);
    config->BaseSegmentConfig = nullptr;
    try {
        serpent->SpawnSerpent(1, 1678);
        FAIL() << "a serpent that needs its base kind cannot do without it";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Object of type Tarvix::Serpent::Model::SegmentConfig is null");
    }
    // Both refusals came before any clean-up, so the serpent from the first spawn still has all
    // its segments.
    EXPECT_EQ(serpent->model()->SerpentSegments.size(), before);
    // The base kind is still null here. It is required only when special entries leave segments to
    // fill.
    config->SegmentConfigsPerStage = {{special, 1}};
    EXPECT_NO_THROW(serpent->SpawnSerpent(1, 1678)) << "six special entries fill five segments";
}

TEST_F(SerpentControllerTest, NoDestroyableSegmentsCrawlsAtTheMinimumSpeed) {
    config->NumberOfSegments = 0;
    serpent->SpawnSerpent(1, 1678);
    EXPECT_EQ(serpent->model()->SerpentSegments.size(), 2u);
    loop.RunFrames(60);
    // Sixty frames of 1/60 second at speed 1 make a distance of 1. With no segments to lose, the
    // speed must not come from dividing by their number.
    EXPECT_NEAR(serpent->model()->DistanceTraveled, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Tarvix::Serpent::Test
