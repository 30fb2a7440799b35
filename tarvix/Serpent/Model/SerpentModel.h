#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/path/PathCreator.h"
#include "tarvix/Serpent/Model/SegmentConfig.h"
#include "tarvix/Serpent/Model/SegmentSet.h"

namespace Tarvix::Serpent::Controller {
class Segment;
}

namespace Tarvix::Serpent::Model {

// The serpent's rules. Its position is one number, the distance travelled along the road; every segment's
// place follows from it and from the body parts in front of the segment. After a segment is destroyed
// the front of the serpent is pulled back over the gap while the serpent holds still.
class SerpentModel {
public:
    using SegmentPtr = std::shared_ptr<Controller::Segment>;

    // The head stops this many road units before the road's end.
    static constexpr float SERPENT_OFFSET_FROM_PLAYER = 2.0f;
    // Hold after the last pull-back step before the serpent moves again, in seconds.
    static constexpr float DELAY_AFTER_SEGMENT_DESTROY = 0.005f;
    // Rate of the pull-back, per second.
    static constexpr float REWIND_SPEED = 5.0f;
    // Gaps above this are closed gradually, smaller ones at once.
    static constexpr float MIN_DISTANCE_TO_REWIND = 0.08f;

    // Raised once, when the last destroyable segment is destroyed.
    engine::core::Event<> OnSerpentDie;

    // Head and tail: never visible, never destroyed one by one.
    std::vector<SegmentPtr> NonRemovableSegments;
    // Road order: head, the destroyable segments in spawn order, tail. Empty entries are skipped.
    std::vector<SegmentPtr> SerpentSegments;
    // Destroyable segments that have entered the road and are not destroyed.
    SegmentSet VisibleSegments;
    // Whether the serpent may advance, and whether reaching the end counts.
    bool CanSerpentMove = false;
    // Road distance of the serpent's reference point (the head's place before any loss).
    float DistanceTraveled = 0.0f;

    SerpentModel(engine::core::Ref<engine::path::PathCreator> pathComponent, float distanceBetweenBodyParts);

    bool IsSerpentDead() const { return isSerpentDead; }
    int RemovedSegments() const { return removedSegments; }
    int RemovedBodyParts() const { return removedBodyParts; }
    // Pulling back, or holding after a pull-back step.
    bool IsRewinding() const { return isRewinding || rewindTimer > 0.0f; }
    float DistanceBetweenBodyParts() const { return distanceBetweenBodyParts; }
    engine::path::PathCreator* PathComponent() const { return pathComponent.get(); }
    void SetPathComponent(engine::core::Ref<engine::path::PathCreator> path) { pathComponent = std::move(path); }

    // A new segment of the kind at the end of SerpentSegments, with its scene object "Segment_{index}"
    // under `parent` (the head has index 0).
    SegmentPtr InitializeSegment(std::shared_ptr<const SegmentConfig> config, engine::core::Transform& parent);
    void SetSegmentHealth(Controller::Segment& segment, int maxHealth);

    // Every frame, after DistanceTraveled has advanced: places every segment that has entered the road.
    void UpdateAllSegmentsDistances(float deltaTime);
    void SetSegmentDistance(float targetDistance, int index, float deltaTime);
    void RegisterVisibleSegment(const SegmentPtr& segment);

    // The last destroyable segment kills the serpent and stays on screen; any other one leaves the lists
    // and its body parts join the removed ones. A segment no longer in the serpent is ignored.
    void DestroySegment(const SegmentPtr& segment);
    bool IsLastSegment() const;
    // The head has come within SERPENT_OFFSET_FROM_PLAYER of the road's end, while it may move.
    bool HasReachedEnd() const;

    // Rearmost visible segment (ties: the one met later); none when nothing is visible.
    SegmentPtr GetFirstVisibleSegment() const;
    // Foremost visible segment (ties: the one met first); none when nothing is visible.
    SegmentPtr GetLastVisibleSegment() const;

    // Cleans up and removes every segment, then resets.
    void DestroySerpent();
    void ResetSerpent();
    bool IsSerpentInitialized() const { return !SerpentSegments.empty(); }

private:
    void PlaceSegment(Controller::Segment& segment, float targetDistance, float deltaTime);
    void RegisterVisibleSegment(const SegmentPtr& segment, std::size_t expectedIndex);

    engine::core::Ref<engine::path::PathCreator> pathComponent;
    const float distanceBetweenBodyParts;
    bool isSerpentDead = false;
    int removedSegments = 0;
    int removedBodyParts = 0;
    bool isRewinding = false;
    float rewindTimer = 0.0f;
    std::vector<SegmentPtr> placementSnapshot;
};

}  // namespace Tarvix::Serpent::Model
