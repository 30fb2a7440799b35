/*
 * Builds the target list in two ways, both going through GetSegmentByType to ask the serpent for a
 * visible segment. The list holds plain pointers that own nothing, so it should be used at once
 * and not kept.
 */
#include "tarvix/Player/Skill/Model/TargetSelector.h"

#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix {

using Player::Skill::Enum::SkillTargetType;
using SegmentPtr = std::shared_ptr<Serpent::Controller::Segment>;

const std::vector<TargetSelector::BodyPart*>& TargetSelector::GetTargetBodyParts(SkillTargetType skillTargetType,
                                                                                 bool isTargetFromTheSameSegment,
                                                                                 int targetAmount) {
    targets.clear();
    if (isTargetFromTheSameSegment) {
        // Without a segment the cleared list is returned empty.
        if (SegmentPtr segment = GetSegmentByType(skillTargetType))
            segment->GetRandomActiveBodyParts(targetAmount, targets);
        return targets;
    }
    // The segment is chosen again for each target. A round that finds no segment or body part adds
    // nothing, so the list can be shorter than targetAmount.
    for (int i = 0; i < targetAmount; ++i)
        if (SegmentPtr segment = GetSegmentByType(skillTargetType))
            if (BodyPart* bodyPart = segment->GetRandomBodyPart()) targets.push_back(bodyPart);
    return targets;
}

SegmentPtr TargetSelector::GetSegmentByType(SkillTargetType type) const {
    Serpent::Controller::SerpentController* serpent = serpentController.get();
    if (serpent == nullptr) return nullptr;
    switch (type) {
        case SkillTargetType::Random: return serpent->GetRandomVisibleSegment();
        case SkillTargetType::Closest: return serpent->GetFirstVisibleSegment();
        case SkillTargetType::Furthest: return serpent->GetLastVisibleSegment();
    }
    // Reached only by a value outside the three named cases; callers treat null as no segment.
    return nullptr;
}

}  // namespace Tarvix
