#include "tarvix/Serpent/Model/SerpentModel.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "tarvix/Serpent/Controller/Segment.h"

namespace Tarvix::Serpent::Model {

using Controller::Segment;

SerpentModel::SerpentModel(engine::core::Ref<engine::path::PathCreator> path, float distance)
    : pathComponent(std::move(path)), distanceBetweenBodyParts(distance) {}

SerpentModel::SegmentPtr SerpentModel::InitializeSegment(std::shared_ptr<const SegmentConfig> config,
                                                         engine::core::Transform& parent) {
    auto segment = std::make_shared<Segment>(std::move(config));
    SerpentSegments.push_back(segment);
    segment->CreateSegmentObject(static_cast<int>(SerpentSegments.size()) - 1, parent);
    return segment;
}

void SerpentModel::SetSegmentHealth(Segment& segment, int maxHealth) { segment.ConfigureSegmentHealthAndStrategy(maxHealth); }

void SerpentModel::UpdateAllSegmentsDistances(float deltaTime) {
    if (!isRewinding && rewindTimer > 0.0f) rewindTimer -= deltaTime;
    int count = removedBodyParts;
    // Placing a segment can reach game code (views, defences); walk a snapshot of the list. The snapshot
    // lives in a list kept from frame to frame (swapped out meanwhile, so a placement reached from
    // inside this one gets a list of its own), and gives up its segments when the walk is over.
    std::vector<SegmentPtr> segments;
    segments.swap(placementSnapshot);
    segments.assign(SerpentSegments.begin(), SerpentSegments.end());
    for (std::size_t index = 0; index < segments.size(); ++index) {
        const SegmentPtr& segment = segments[index];
        if (!segment) continue;
        float target = DistanceTraveled - distanceBetweenBodyParts * static_cast<float>(count);
        // This segment and every one behind it have not entered the road yet.
        if (target <= 0.0f && !isRewinding) break;
        PlaceSegment(*segment, target, deltaTime);
        RegisterVisibleSegment(segment, index);
        count += segment->NumberOfBodyParts();
    }
    segments.clear();
    if (placementSnapshot.capacity() < segments.capacity()) placementSnapshot.swap(segments);
}

void SerpentModel::SetSegmentDistance(float targetDistance, int index, float deltaTime) {
    if (index < 0 || static_cast<std::size_t>(index) >= SerpentSegments.size()) return;
    if (SegmentPtr segment = SerpentSegments[static_cast<std::size_t>(index)]) PlaceSegment(*segment, targetDistance, deltaTime);
}

void SerpentModel::PlaceSegment(Segment& segment, float targetDistance, float deltaTime) {
    float current = segment.DistanceTraveled();
    isRewinding = current > targetDistance && std::fabs(targetDistance - current) > MIN_DISTANCE_TO_REWIND;
    float distance = targetDistance;
    if (isRewinding) {
        rewindTimer = DELAY_AFTER_SEGMENT_DESTROY;
        float t = engine::math::Mathf::Clamp01(deltaTime * REWIND_SPEED);
        distance = current + (targetDistance - current) * t;
    }
    segment.InitializeAndProcessDistance(distance);
}

void SerpentModel::RegisterVisibleSegment(const SegmentPtr& segment) { RegisterVisibleSegment(segment, 0); }

void SerpentModel::RegisterVisibleSegment(const SegmentPtr& segment, std::size_t expectedIndex) {
    if (!segment || !segment->IsVisible()) return;
    // A segment destroyed earlier in this placement pass (it is still in the pass's snapshot) must not
    // come back as a target. It is looked for where it stood when the pass began, then everywhere.
    bool listed = expectedIndex < SerpentSegments.size() && SerpentSegments[expectedIndex] == segment;
    if (!listed && std::find(SerpentSegments.begin(), SerpentSegments.end(), segment) == SerpentSegments.end()) return;
    bool nonRemovable = std::any_of(NonRemovableSegments.begin(), NonRemovableSegments.end(),
                                    [&segment](const SegmentPtr& s) { return s == segment; });
    if (!nonRemovable) VisibleSegments.Add(segment);
}

void SerpentModel::DestroySegment(const SegmentPtr& segment) {
    auto it = std::find(SerpentSegments.begin(), SerpentSegments.end(), segment);
    if (!segment || it == SerpentSegments.end()) return;
    if (IsLastSegment()) {
        isSerpentDead = true;
        CanSerpentMove = false;
        OnSerpentDie.Invoke();
        return;
    }
    SerpentSegments.erase(it);
    VisibleSegments.Remove(segment.get());
    segment->DestroySegmentAndCleanUp();
    removedSegments += 1;
    removedBodyParts += segment->NumberOfBodyParts();
}

bool SerpentModel::IsLastSegment() const {
    auto present = std::count_if(SerpentSegments.begin(), SerpentSegments.end(), [](const SegmentPtr& s) { return s != nullptr; });
    return present == 3;
}

bool SerpentModel::HasReachedEnd() const {
    engine::path::PathCreator* path = pathComponent.get();
    if (!CanSerpentMove || path == nullptr) return false;
    float end = path->path().length() + distanceBetweenBodyParts * static_cast<float>(removedBodyParts) -
                SERPENT_OFFSET_FROM_PLAYER;
    return DistanceTraveled >= end;
}

SerpentModel::SegmentPtr SerpentModel::GetFirstVisibleSegment() const {
    SegmentPtr rearmost;
    VisibleSegments.ForEach([&rearmost](const SegmentPtr& segment) {
        if (!rearmost || segment->DistanceTraveled() <= rearmost->DistanceTraveled()) rearmost = segment;
    });
    return rearmost;
}

SerpentModel::SegmentPtr SerpentModel::GetLastVisibleSegment() const {
    SegmentPtr foremost;
    VisibleSegments.ForEach([&foremost](const SegmentPtr& segment) {
        if (!foremost || segment->DistanceTraveled() > foremost->DistanceTraveled()) foremost = segment;
    });
    return foremost;
}

void SerpentModel::DestroySerpent() {
    std::vector<SegmentPtr> segments = SerpentSegments;
    for (const SegmentPtr& segment : segments) {
        if (!segment) continue;
        segment->DestroySegmentAndCleanUp();
        segment->DestroySegmentObject();
    }
    ResetSerpent();
}

void SerpentModel::ResetSerpent() {
    SerpentSegments.clear();
    VisibleSegments.Clear();
    NonRemovableSegments.clear();
    DistanceTraveled = 0.0f;
    isSerpentDead = false;
    removedSegments = 0;
    removedBodyParts = 0;
    CanSerpentMove = false;
    // A pull-back cut short by the reset must not hold the next serpent.
    isRewinding = false;
    rewindTimer = 0.0f;
}

}  // namespace Tarvix::Serpent::Model
