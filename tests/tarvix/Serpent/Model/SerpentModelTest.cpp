/*
 * Checks how SerpentModel turns one travelled distance into a place on the road for each segment,
 * and what destroying segments does to those places, to the counters and to the end of the stage.
 * Most tests start from the fixture's five segments, call PlaceAt to lay them out, then destroy
 * segments or move single ones and update again. The counts of removed body parts feed back into
 * the placement, so a destroyed segment shortens the distance of what lies in front of it.
 * Pull-backs run over several updates, which makes the number of update calls part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Model/SerpentModel.h"
#include "tests/tarvix/Serpent/SerpentTestScene.h"

namespace Tarvix::Serpent::Test {
namespace {

using Model::SerpentModel;
using SegmentPtr = SerpentModel::SegmentPtr;

constexpr float FRAME = 1.0f / 60.0f;

// The documented layout: spacing 1, a head of 1 body part, three segments of 4 and a tail of 1.
class SerpentModelTest : public SerpentTestScene {
protected:
    // The parent lives in the world of the base class, and the model refers to that class's road;
    // both exist before these members are initialised.
    engine::core::GameObject& parent = world.CreateGameObject("Serpent");
    SerpentModel model{engine::core::Ref(&path), 1.0f};
    std::vector<SegmentPtr> segments;

    void SetUp() override {
        auto head = Kind("Head", 1, 1.0f, false);
        auto body = Kind("Body", 4, 1.0f, true);
        auto tail = Kind("Tail", 1, 1.0f, false);
        segments.push_back(model.InitializeSegment(head, parent.transform()));
        // The head, and below it the tail, are registered as non-removable, which leaves the three
        // body segments as the ones to destroy.
        model.NonRemovableSegments.push_back(segments.back());
        for (int i = 0; i < 3; ++i) {
            segments.push_back(model.InitializeSegment(body, parent.transform()));
            segments.back()->ConfigureSegmentHealthAndStrategy(100);
        }
        segments.push_back(model.InitializeSegment(tail, parent.transform()));
        model.NonRemovableSegments.push_back(segments.back());
        // HasReachedEnd answers false while this is off, so the tests about the end of the road
        // depend on it.
        model.CanSerpentMove = true;
    }

    // A forward jump is taken in a single update, so from the start one call lands the segments on
    // their final places. Moving back by more than 0.08 would instead be spread over several
    // frames.
    void PlaceAt(float distance) {
        model.DistanceTraveled = distance;
        model.UpdateAllSegmentsDistances(FRAME);
    }
};

TEST_F(SerpentModelTest, SegmentsAreNamedByTheirPlaceUnderTheParentAndWaitOffRoad) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // The number is the index in creation order: the head is Segment_0 and the tail Segment_4.
        EXPECT_EQ(segments[i]->SerpentObject()->name(), "Segment_" + std::to_string(i));
        EXPECT_EQ(segments[i]->SerpentObject()->transform().parent(), &parent.transform());
        EXPECT_FALSE(segments[i]->IsVisible());
    }
    EXPECT_TRUE(model.IsSerpentInitialized());
}

TEST_F(SerpentModelTest, PlacementFollowsTheDistanceTravelled) {
    struct Case {
        float traveled;
        std::vector<float> expected;  // per segment, head first; 0 = not placed
        std::size_t visible;
    };
    // Each segment starts behind the full length of those before it. At 10 the head stands at 10,
    // the first body segment at 10 - 1 = 9, the next ones at 9 - 4 = 5 and 5 - 4 = 1, and the tail
    // would be at 1 - 4 = -3, so it is not placed. The three body segments are then the visible
    // ones.
    const Case cases[] = {
        {0.0f, {0, 0, 0, 0, 0}, 0},
        {0.5f, {0.5f, 0, 0, 0, 0}, 0},
        {10.0f, {10, 9, 5, 1, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traveled);
        PlaceAt(c.traveled);
        for (std::size_t i = 0; i < segments.size(); ++i) EXPECT_FLOAT_EQ(segments[i]->DistanceTraveled(), c.expected[i]) << i;
        EXPECT_EQ(model.VisibleSegments.Count(), c.visible);
    }
    EXPECT_FALSE(model.VisibleSegments.Contains(segments[0].get())) << "the head is never visible";
}

TEST_F(SerpentModelTest, DestroyingASegmentPullsOnlyTheFrontBack) {
    PlaceAt(10.0f);
    model.DestroySegment(segments[1]);
    EXPECT_EQ(model.RemovedSegments(), 1);
    EXPECT_EQ(model.RemovedBodyParts(), 4);
    EXPECT_FALSE(model.VisibleSegments.Contains(segments[1].get()));
    EXPECT_EQ(model.SerpentSegments.size(), 4u);
    // The head's target is 6 and the second segment's stays 5: the head is pulled back, the rest waits.
    model.UpdateAllSegmentsDistances(FRAME);
    // One update covers a twelfth of the 4 units, so the head is at about 9.67, strictly between
    // its old place and its target.
    EXPECT_LT(segments[0]->DistanceTraveled(), 10.0f);
    EXPECT_GT(segments[0]->DistanceTraveled(), 6.0f);
    EXPECT_FLOAT_EQ(segments[2]->DistanceTraveled(), 5.0f);
    EXPECT_FLOAT_EQ(segments[3]->DistanceTraveled(), 1.0f);
    EXPECT_TRUE(model.IsRewinding());
}

TEST_F(SerpentModelTest, PullBackClosesATwelfthOfTheGapPerFrameThenSnaps) {
    PlaceAt(10.0f);
    model.DestroySegment(segments[1]);
    // A 4-unit pull-back at 60 fps: 4 * (11/12)^44 is still above 0.08 and 4 * (11/12)^45 is not, so 45
    // interpolated frames, then the snap.
    float expected = 10.0f;
    // 5 / 60 is one twelfth, the share of the remaining gap that a single update closes.
    const float t = FRAME * 5.0f;
    for (int frame = 0; frame < 45; ++frame) {
        // The expectation repeats the interpolation step by step in single precision instead of
        // using the closed form, so rounding builds up alike on both sides. The ASSERT below stops
        // at the first frame that differs.
        expected = expected + (6.0f - expected) * t;
        model.UpdateAllSegmentsDistances(FRAME);
        ASSERT_FLOAT_EQ(segments[0]->DistanceTraveled(), expected) << "frame " << frame;
        ASSERT_TRUE(model.IsRewinding()) << "frame " << frame;
    }
    EXPECT_NEAR(t, 1.0f / 12.0f, 1e-7f);
    EXPECT_LE(expected - 6.0f, 0.08f);
    model.UpdateAllSegmentsDistances(FRAME);
    EXPECT_FLOAT_EQ(segments[0]->DistanceTraveled(), 6.0f);
    EXPECT_FALSE(model.IsRewinding()) << "the hold ends in the frame of the snap";
}

TEST_F(SerpentModelTest, OnlyAGapAboveEightHundredthsIsPulledBackGradually) {
    struct Case {
        float gap;
        bool gradual;
    };
    // 0.16 is exactly twice 0.08 in single precision, so the 0.08 case is a gap of exactly 0.08.
    // The gradual case comes last: its pull-back starts a hold that IsRewinding reports for a while.
    const Case cases[] = {{0.08f, false}, {0.05f, false}, {0.0801f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // Puts the head back at 0.16 before each case. This is a forward move and takes effect at
        // once, whatever the previous case left behind.
        model.SetSegmentDistance(0.16f, 0, FRAME);
        ASSERT_FLOAT_EQ(segments[0]->DistanceTraveled(), 0.16f);
        const float target = 0.16f - c.gap;
        // A gap of exactly 0.08 still snaps, since the limit itself does not count as above it.
        // With 0.0801 the head moves a twelfth of the way and the rewind starts.
        model.SetSegmentDistance(target, 0, FRAME);
        EXPECT_EQ(model.IsRewinding(), c.gradual);
        if (c.gradual) EXPECT_FLOAT_EQ(segments[0]->DistanceTraveled(), 0.16f + (target - 0.16f) * (FRAME * 5.0f));
        else EXPECT_FLOAT_EQ(segments[0]->DistanceTraveled(), target);
    }
}

TEST_F(SerpentModelTest, DestroyingTheSameSegmentTwiceCountsItOnce) {
    PlaceAt(10.0f);
    model.DestroySegment(segments[2]);
    model.DestroySegment(segments[2]);
    EXPECT_EQ(model.RemovedSegments(), 1);
    EXPECT_EQ(model.RemovedBodyParts(), 4);
    EXPECT_EQ(model.SerpentSegments.size(), 4u);
}

TEST_F(SerpentModelTest, ADestroyedSegmentNeverComesBackAsATarget) {
    PlaceAt(10.0f);
    ASSERT_TRUE(model.VisibleSegments.Contains(segments[2].get()));
    model.DestroySegment(segments[2]);
    // As when a placement pass still holds it in its snapshot.
    model.RegisterVisibleSegment(segments[2]);
    EXPECT_FALSE(model.VisibleSegments.Contains(segments[2].get()));
}

TEST_F(SerpentModelTest, TheLastDestroyableSegmentKillsTheSerpentOnceAndStays) {
    int deaths = 0;
    model.OnSerpentDie.Subscribe([&] { ++deaths; });
    PlaceAt(10.0f);
    model.DestroySegment(segments[1]);
    EXPECT_FALSE(model.IsLastSegment());
    model.DestroySegment(segments[2]);
    EXPECT_TRUE(model.IsLastSegment());
    // Two of the three body segments are gone, so this one is the last. Destroying it raises the
    // death event instead of removing it: the removed count stays at 2 and the list keeps head,
    // last segment and tail.
    model.DestroySegment(segments[3]);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(model.IsSerpentDead());
    EXPECT_FALSE(model.CanSerpentMove);
    EXPECT_EQ(model.RemovedSegments(), 2);
    ASSERT_EQ(model.SerpentSegments.size(), 3u);
    EXPECT_EQ(model.SerpentSegments[1], segments[3]) << "the last segment stays until the serpent is cleared";
}

TEST_F(SerpentModelTest, EmptyEntriesAreSkippedAndNotCounted) {
    // The empty entry sits between the head and the first body segment. It adds no length, so that
    // segment still stands at 10 - 1 = 9.
    model.SerpentSegments.insert(model.SerpentSegments.begin() + 1, nullptr);
    PlaceAt(10.0f);
    EXPECT_FLOAT_EQ(segments[1]->DistanceTraveled(), 9.0f);
    model.DestroySegment(segments[1]);
    model.DestroySegment(segments[2]);
    // Four entries are left: head, empty, one body segment and tail. Counting the empty one would
    // give two destroyable segments and a wrong answer.
    EXPECT_TRUE(model.IsLastSegment());
}

TEST_F(SerpentModelTest, ReachingTheEndNeedsMovementAndCountsTheRemovedLength) {
    const float length = path.path().length();
    // Stopping 2 units short of the road's full length already counts as the end.
    model.DistanceTraveled = length - 2.0f;
    EXPECT_TRUE(model.HasReachedEnd());
    model.CanSerpentMove = false;
    // The distance is far past the road, so the movement switch alone decides the answer.
    model.DistanceTraveled = 1.0e6f;
    EXPECT_FALSE(model.HasReachedEnd());
    model.CanSerpentMove = true;
    PlaceAt(10.0f);
    model.DestroySegment(segments[1]);
    // The four removed body parts are taken off the travelled distance: length - 2 - 4 leaves the
    // head 6 units short. The reference point has to travel 4 further to bring it back to length -
    // 2.
    model.DistanceTraveled = length - 2.0f;
    EXPECT_FALSE(model.HasReachedEnd()) << "the head is 4 units behind the reference point";
    model.DistanceTraveled = length + 4.0f - 2.0f;
    EXPECT_TRUE(model.HasReachedEnd());
}

TEST_F(SerpentModelTest, VisibleLookupsPickRearmostAndForemost) {
    EXPECT_EQ(model.GetFirstVisibleSegment(), nullptr);
    EXPECT_EQ(model.GetLastVisibleSegment(), nullptr);
    PlaceAt(10.0f);
    // First means the smallest distance, here 1, and last the greatest, here 9. The head at 10 is
    // not a candidate because it is not in the visible set.
    EXPECT_EQ(model.GetFirstVisibleSegment(), segments[3]);
    EXPECT_EQ(model.GetLastVisibleSegment(), segments[1]);
}

TEST_F(SerpentModelTest, VisibleLookupTiesGoToTheLaterRearmostAndTheEarlierForemost) {
    PlaceAt(10.0f);
    // Segments 2 and 3 share the rearmost distance, then segments 1 and 2 share the foremost one.
    model.SetSegmentDistance(5.0f, 3, FRAME);
    // Ties are settled by the set's own order, so the expected winner is worked out from that
    // order instead of assuming how the segments were registered.
    std::vector<SegmentPtr> order = model.VisibleSegments.ToList();
    auto position = [&](const SegmentPtr& s) { return std::find(order.begin(), order.end(), s) - order.begin(); };
    const SegmentPtr& laterOfTwoAndThree = position(segments[2]) > position(segments[3]) ? segments[2] : segments[3];
    EXPECT_EQ(model.GetFirstVisibleSegment(), laterOfTwoAndThree);

    model.SetSegmentDistance(1.0f, 3, FRAME);
    // Segment 2 moves forward from 5 to 9 and ties with segment 1, while segment 3 stays behind
    // both.
    model.SetSegmentDistance(9.0f, 2, FRAME);
    const SegmentPtr& earlierOfOneAndTwo = position(segments[1]) < position(segments[2]) ? segments[1] : segments[2];
    EXPECT_EQ(model.GetLastVisibleSegment(), earlierOfOneAndTwo);
}

TEST_F(SerpentModelTest, ResetEmptiesEverything) {
    PlaceAt(10.0f);
    model.DestroySegment(segments[1]);
    // Starts a pull-back and leaves it unfinished, so the reset has a rewind to cancel.
    model.UpdateAllSegmentsDistances(FRAME);
    model.ResetSerpent();
    EXPECT_TRUE(model.SerpentSegments.empty());
    EXPECT_TRUE(model.NonRemovableSegments.empty());
    EXPECT_TRUE(model.VisibleSegments.Empty());
    EXPECT_EQ(model.DistanceTraveled, 0.0f);
    EXPECT_EQ(model.RemovedSegments(), 0);
    EXPECT_EQ(model.RemovedBodyParts(), 0);
    EXPECT_FALSE(model.CanSerpentMove);
    EXPECT_FALSE(model.IsSerpentDead());
    EXPECT_FALSE(model.IsRewinding()) << "a pull-back in progress does not hold the next serpent";
    EXPECT_FALSE(model.IsSerpentInitialized());
}

TEST_F(SerpentModelTest, DestroySerpentRemovesEverySceneObject) {
    PlaceAt(10.0f);
    // The references turn false once their objects are gone, which plain pointers could not show.
    std::vector<engine::core::Ref<engine::core::GameObject>> objects;
    for (auto& s : segments) objects.emplace_back(s->SerpentObject());
    model.DestroySerpent();
    // Destruction is carried out by the frame loop, so the objects are checked after one step.
    loop.Step();
    for (auto& o : objects) EXPECT_FALSE(o);
    EXPECT_FALSE(model.IsSerpentInitialized());
}

// One destroyable segment: the first kill ends the stage.
TEST(SerpentModelSingle, OneSegmentIsTheLastFromTheStart) {
    engine::core::World world;
    engine::core::GameObject& parent = world.CreateGameObject("Serpent");
    SerpentModel model{nullptr, 1.0f};
    auto kind = std::make_shared<Model::SegmentConfig>();
    // NonRemovableSegments stays empty in this test. Three entries stand for a head, one
    // destroyable segment and a tail, so the answer follows from their number and not from that
    // list.
    for (int i = 0; i < 3; ++i) model.InitializeSegment(kind, parent.transform());
    EXPECT_TRUE(model.IsLastSegment());
    EXPECT_FALSE(model.HasReachedEnd()) << "no road: never reached";
}

}  // namespace
}  // namespace Tarvix::Serpent::Test
