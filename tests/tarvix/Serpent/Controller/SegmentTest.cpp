/*
 * Tests one segment of the serpent: the row of body parts it spaces out along the road, and the
 * single health pool they share. A segment is made from a kind and gets its object first; its body
 * parts appear at the first positive distance. A hit on a body part passes through the kind's
 * defence before it lowers the health, and the hit that kills fires OnDestroy. Clean-up cuts the
 * body parts off from hits at once, while the objects themselves are gone after the next loop
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Model/SegmentDamageStrategy.h"
#include "tests/tarvix/Serpent/SerpentTestScene.h"

namespace Tarvix::Serpent::Test {
namespace {

using Controller::BodyPart;
using Controller::Segment;

// A defence that lets every hit through whole, after running `during` (what a defence's text or heal can
// set off in the scene).
class ReactingDefence : public Model::SegmentDamageStrategy {
public:
    // May stay empty, in which case the defence just passes the damage on.
    std::function<void()> during;

    // The callback runs before the damage is returned, so whatever it does to the segment happens
    // while the outer hit has not yet been subtracted.
    int ProcessDamage(int damage, engine::core::Transform&) override {
        if (during) during();
        return damage;
    }
    // Copies the callback as well, so one set before cloning is carried into the clone.
    std::shared_ptr<Model::SegmentDamageStrategy> Clone() const override { return std::make_shared<ReactingDefence>(*this); }
};

class SegmentTest : public SerpentTestScene {
protected:
    engine::core::GameObject& parent = world.CreateGameObject("Serpent");

    // Stops short of creating body parts: BodyParts() stays empty until a test passes in a
    // positive distance.
    std::shared_ptr<Segment> Make(std::shared_ptr<Model::SegmentConfig> kind, int index = 1) {
        auto segment = std::make_shared<Segment>(std::move(kind));
        segment->CreateSegmentObject(index, parent.transform());
        return segment;
    }

    // Follows the order of BodyParts(), leader first. The pointers own nothing and must not be
    // used once the objects are destroyed.
    static std::vector<BodyPart*> Parts(const Segment& segment) {
        std::vector<BodyPart*> parts;
        for (engine::core::GameObject* o : segment.BodyParts()) parts.push_back(o->GetComponent<BodyPart>());
        return parts;
    }
};

TEST_F(SegmentTest, BodyPartsAreSpacedBehindTheLeaderAndEnterOneByOne) {
    auto segment = Make(Kind("Body", 4, 0.5f, true));
    segment->InitializeAndProcessDistance(0.0f);
    EXPECT_TRUE(segment->BodyParts().empty()) << "nothing is created before a positive distance";
    EXPECT_FALSE(segment->IsVisible());

    segment->InitializeAndProcessDistance(1.2f);
    std::vector<BodyPart*> parts = Parts(*segment);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_TRUE(segment->IsVisible());
    // Part i sits at the leader's distance minus i times the spacing of 0.5: 1.2, 0.7, 0.2, and
    // -0.3 for the fourth, which is checked separately below.
    const float expectedZ[] = {1.2f, 0.7f, 0.2f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(parts[i]->gameObject().activeInHierarchy()) << i;
        engine::math::Vector3 p = parts[i]->transform().position();
        EXPECT_NEAR(p.z, expectedZ[i], 1e-4f) << i;
        EXPECT_FLOAT_EQ(p.y, 0.5f) << "body parts ride at their height above the road";
        EXPECT_EQ(parts[i]->transform().parent(), &segment->SerpentObject()->transform());
    }
    EXPECT_FALSE(parts[3]->gameObject().activeInHierarchy()) << "at -0.3 it has not entered the road";

    loop.Step();  // the body parts' first frame: placed ones stay shown, the waiting one hides
    EXPECT_TRUE(parts[0]->gameObject().activeInHierarchy());
    EXPECT_FALSE(parts[3]->gameObject().activeSelf());
    // Puts the fourth part at 1.5 - 3 * 0.5 = 0. The test for being on the road is strict, so it
    // takes 1.51, which gives 0.01, to show it.
    segment->InitializeAndProcessDistance(1.5f);
    EXPECT_FALSE(parts[3]->gameObject().activeSelf()) << "exactly 0 is not on the road";
    segment->InitializeAndProcessDistance(1.51f);
    EXPECT_TRUE(parts[3]->gameObject().activeInHierarchy());
    EXPECT_EQ(segment->GetMiddleBodyPart(), parts[2]);
}

TEST_F(SegmentTest, HealthIsTheDrawnValueTimesTheMultiplierAndAtLeastOne) {
    struct Case {
        float multiplier;
        int drawn;
        int expected;
    };
    // 1.5 x 199 is 298.5 and becomes 298; 0.8 x 193 is 154.4 and becomes 154. 0.5 x 1 and 1 x 0
    // would end at 0 and are lifted to 1, so that no segment starts out dead.
    const Case cases[] = {{1.5f, 199, 298}, {1.0f, 207, 207}, {0.5f, 1, 1}, {1.0f, 0, 1}, {0.8f, 193, 154}};
    for (const Case& c : cases) {
        auto kind = Kind("Body", 4, 1.0f, true);
        kind->SetHealthMultiplier(c.multiplier);
        auto segment = Make(kind);
        segment->ConfigureSegmentHealthAndStrategy(c.drawn);
        EXPECT_EQ(segment->HealthController()->MaxHealth(), c.expected) << c.multiplier << " x " << c.drawn;
        EXPECT_EQ(segment->HealthController()->Health(), c.expected);
        // The drawn value is kept as it came, without multiplier or minimum.
        EXPECT_EQ(segment->DrawnHealth(), c.drawn);
    }
}

TEST_F(SegmentTest, AKillingHitAnnouncesTheSegmentOnceAndLaterHitsDoNothing) {
    auto segment = Make(Kind("Body", 4, 1.0f, true));
    segment->ConfigureSegmentHealthAndStrategy(30);
    segment->InitializeAndProcessDistance(5.0f);
    int announced = 0;
    segment->OnDestroy.Subscribe([&](std::shared_ptr<Segment> s) {
        ++announced;
        EXPECT_EQ(s, segment);
    });
    std::vector<BodyPart*> parts = Parts(*segment);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_TRUE(parts[0]->collider()->enabled()) << "damageable kinds can be hit";
    parts[0]->TakeDamage(Hit(20));
    EXPECT_EQ(segment->HealthController()->Health(), 10);
    // Hits on different body parts lower the same pool, and it is not clamped at zero: 30 - 20 =
    // 10, then 10 - 25 = -15.
    parts[1]->TakeDamage(Hit(25));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(segment->HealthController()->Health(), -15);
    // The segment is dead by now, so these hits neither change the -15 nor announce it again.
    parts[2]->TakeDamage(Hit(25));
    parts[1]->TakeDamage(Hit(5));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(segment->HealthController()->Health(), -15);
}

TEST_F(SegmentTest, AHitWhoseDefenceFinishedTheSegmentLandsNowhere) {
    struct Case {
        const char* name;
        bool removed;
        int health;
    };
    // Health 30, an outer hit of 10: the segment cleaned up by what its defence set off, or killed by a
    // hit of 40 dealt from inside it.
    const Case cases[] = {{"removed from the serpent", true, 30}, {"killed inside the defence", false, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto defence = std::make_shared<ReactingDefence>();
        auto kind = Kind("Body", 4, 1.0f, true);
        kind->SetSegmentDamageStrategy(defence);
        auto segment = Make(kind);
        segment->ConfigureSegmentHealthAndStrategy(30);
        segment->InitializeAndProcessDistance(5.0f);
        // The callback goes on the instance the segment actually uses, which need not be the one
        // given to the kind, since strategies can be cloned.
        auto* own = dynamic_cast<ReactingDefence*>(segment->SegmentDamageStrategy());
        ASSERT_NE(own, nullptr);
        std::vector<BodyPart*> parts = Parts(*segment);
        bool once = false;
        own->during = [&] {
            // The inner hit of 40 passes through this same defence. Without the flag it would call
            // itself without end.
            if (std::exchange(once, true)) return;
            if (c.removed) segment->DestroySegmentAndCleanUp();
            else parts[1]->TakeDamage(Hit(40));
        };
        int announced = 0;
        segment->OnDestroy.Subscribe([&](std::shared_ptr<Segment>) { ++announced; });
        parts[0]->TakeDamage(Hit(10));
        EXPECT_EQ(segment->HealthController()->Health(), c.health);
        // Removing a segment is not a kill and announces nothing. The inner kill announces it
        // once, and the outer hit must not do so again.
        EXPECT_EQ(announced, c.removed ? 0 : 1);
    }
}

TEST_F(SegmentTest, AKindWithoutHealthTakesNoHits) {
    auto segment = Make(Kind("Head", 1, 1.0f, false));
    segment->InitializeAndProcessDistance(3.0f);
    std::vector<BodyPart*> parts = Parts(*segment);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_FALSE(parts[0]->collider()->enabled()) << "the collider stays as the template has it";
    EXPECT_FALSE(parts[0]->OnTakeDamage.HasListeners());
    EXPECT_EQ(segment->HealthController(), nullptr);
    // With no listener and no health controller, the hit must simply go nowhere.
    parts[0]->TakeDamage(Hit(10));
}

TEST_F(SegmentTest, CleanUpRemovesBodyPartsAndObjectAndIsSafeTwice) {
    auto segment = Make(Kind("Body", 3, 1.0f, true));
    segment->ConfigureSegmentHealthAndStrategy(30);
    segment->InitializeAndProcessDistance(5.0f);
    // These references turn false when their object is destroyed, so they can be checked after the
    // step, where raw pointers would dangle.
    std::vector<engine::core::Ref<engine::core::GameObject>> objects;
    for (engine::core::GameObject* o : segment->BodyParts()) objects.emplace_back(o);
    objects.emplace_back(segment->SerpentObject());
    BodyPart* first = Parts(*segment)[0];
    segment->DestroySegmentAndCleanUp();
    EXPECT_FALSE(first->OnTakeDamage.HasListeners()) << "hits in the rest of the frame reach nothing";
    first->TakeDamage(Hit(100));
    EXPECT_EQ(segment->HealthController()->Health(), 30);
    // A second call in the same frame meets objects that are already on their way out and must do
    // no harm.
    segment->DestroySegmentAndCleanUp();
    loop.Step();
    for (auto& o : objects) EXPECT_FALSE(o);
    EXPECT_TRUE(segment->BodyParts().empty());
}

TEST_F(SegmentTest, RandomPicksUseTheSharedGenerator) {
    auto segment = Make(Kind("Body", 4, 1.0f, true));
    EXPECT_EQ(segment->GetRandomBodyPart(), nullptr);
    EXPECT_EQ(segment->GetMiddleBodyPart(), nullptr);
    // With a spacing of 1 the parts stand at 2.5, 1.5, 0.5 and -0.5.
    segment->InitializeAndProcessDistance(2.5f);  // the first three body parts on the road, the fourth waiting
    std::vector<BodyPart*> parts = Parts(*segment);
    engine::core::Random::init(3);
    auto state = engine::core::Random::state();
    BodyPart* picked = segment->GetRandomBodyPart();
    // Rewinding the generator replays the same draw. The range of 0 to 4 shows that
    // GetRandomBodyPart chooses among all four parts, the waiting one included.
    engine::core::Random::setState(state);
    EXPECT_EQ(picked, parts[static_cast<std::size_t>(engine::core::Random::range(0, 4))]);

    // Asking for more than there are gives just the three active ones, without repeats to fill up
    // the ten.
    std::vector<BodyPart*> active = segment->GetRandomActiveBodyParts(10);
    EXPECT_EQ(active.size(), 3u);
    EXPECT_EQ(std::count(active.begin(), active.end(), parts[3]), 0);
    EXPECT_EQ(segment->GetRandomActiveBodyParts(2).size(), 2u);
    EXPECT_TRUE(segment->GetRandomActiveBodyParts(0).empty());
    EXPECT_TRUE(segment->GetRandomActiveBodyParts(-1).empty());
}

TEST_F(SegmentTest, MiddleBodyPartIsAtHalfTheCount) {
    for (int count : {1, 2, 3, 4, 5}) {
        auto segment = Make(Kind("Body", count, 0.1f, true));
        segment->InitializeAndProcessDistance(10.0f);
        // Integer division: counts 1 to 5 give indices 0, 1, 1, 2, 2, so an even count takes the
        // rear one of the two middle parts.
        EXPECT_EQ(segment->GetMiddleBodyPart(), Parts(*segment)[static_cast<std::size_t>(count / 2)]) << count;
    }
}

TEST_F(SegmentTest, CloserAndFurthestByDistance) {
    auto near = Make(Kind("Body", 1, 1.0f, true));
    auto far = Make(Kind("Body", 1, 1.0f, true));
    auto tie = Make(Kind("Body", 1, 1.0f, true));
    near->InitializeAndProcessDistance(2.0f);
    far->InitializeAndProcessDistance(8.0f);
    tie->InitializeAndProcessDistance(2.0f);
    EXPECT_EQ(Segment::GetCloserSegment(near, far), near);
    EXPECT_EQ(Segment::GetCloserSegment(far, near), near);
    EXPECT_EQ(Segment::GetCloserSegment(near, tie), tie) << "ties go to the second";
    // A null argument loses to a real segment in either position; with two nulls the result is
    // null.
    EXPECT_EQ(Segment::GetCloserSegment(nullptr, far), far);
    EXPECT_EQ(Segment::GetCloserSegment(far, nullptr), far);
    EXPECT_EQ(Segment::GetFurthestSegment(near, far), far);
    EXPECT_EQ(Segment::GetFurthestSegment(far, near), far);
    EXPECT_EQ(Segment::GetFurthestSegment(near, tie), tie);
    EXPECT_EQ(Segment::GetFurthestSegment(nullptr, nullptr), nullptr);
}

TEST_F(SegmentTest, ATemplateWithoutBodyPartIsReportedOnce) {
    engine::core::GameObject& bare = world.Templates().CreateGameObject("Bare");
    auto segment = Make(Kind("Broken", 2, 1.0f, true, &bare));
    engine::core::LogCapture log;
    segment->InitializeAndProcessDistance(1.0f);
    segment->InitializeAndProcessDistance(2.0f);
    // Two body parts mean two copies and two errors. The second distance adds none, so a failed
    // creation is not tried again each frame.
    EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 2) << "one per copy, made once";
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error, "Body-part template Bare has no BodyPart component."));
    EXPECT_TRUE(segment->BodyParts().empty());
}

}  // namespace
}  // namespace Tarvix::Serpent::Test
