#pragma once

#include <memory>

#include "tarvix/Serpent/Model/SegmentConfig.h"

namespace Tarvix::Serpent::Model {

// A special kind of segment and the first stage at which it may be drawn.
struct SegmentConfigPerStage {
    std::shared_ptr<const Model::SegmentConfig> SegmentConfig;
    int StageToUnlock = 0;
};

}  // namespace Tarvix::Serpent::Model
