#pragma once

#include <memory>
#include <vector>

#include "tarvix/Serpent/Model/HealthStrategy.h"
#include "tarvix/Serpent/Model/SegmentConfig.h"
#include "tarvix/Serpent/Model/SegmentConfigPerStage.h"

namespace Tarvix::Serpent::Model {

// A designer's description of the serpent: its head, tail and base kinds, the special kinds unlocked by
// stage, how many destroyable segments it has, its spacing, its speed range and its health per stage.
class SerpentConfig {
public:
    std::shared_ptr<const SegmentConfig> HeadConfig;
    std::shared_ptr<const SegmentConfig> TailConfig;
    std::shared_ptr<const SegmentConfig> BaseSegmentConfig;
    // Copies of each unlocked special kind that enter the draw.
    int SpecialSegmentLimitByType = 6;
    std::vector<SegmentConfigPerStage> SegmentConfigsPerStage;
    // Destroyable segments between head and tail.
    int NumberOfSegments = 5;
    float DistanceBetweenBodyParts = 1.0f;
    float MinSpeed = 1.0f;
    float MaxSpeed = 5.0f;
    std::shared_ptr<const Model::HealthStrategy> HealthStrategy;

    // Speed gained per destroyed segment; 0 for a serpent without destroyable segments, whose speed
    // would otherwise be undefined.
    float SpeedPerSegment() const {
        if (NumberOfSegments <= 0) return 0.0f;
        return (MaxSpeed - MinSpeed) / static_cast<float>(NumberOfSegments);
    }

    // The special kinds unlocked at `stage`, in list order.
    std::vector<std::shared_ptr<const SegmentConfig>> GetAvailableSegmentConfigs(int stage) const {
        std::vector<std::shared_ptr<const SegmentConfig>> available;
        for (const SegmentConfigPerStage& entry : SegmentConfigsPerStage)
            if (entry.StageToUnlock <= stage) available.push_back(entry.SegmentConfig);
        return available;
    }
};

}  // namespace Tarvix::Serpent::Model
