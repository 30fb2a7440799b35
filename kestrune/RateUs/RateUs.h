#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/services/IReviewService.h"

namespace Kestrune::RateUs {

// The store review prompt: at most one review routine per launch, whether it succeeds or not.
class RateUs {
public:
    // Starts the review routine on `owner` unless one has run in this world already.
    static void RequestReview(engine::core::Component& owner,
                              std::shared_ptr<engine::platform::services::IReviewService> reviewService);
    static bool HasRequested(engine::core::World& world);

private:
    // What the prompt keeps for a world's run: the review manager once created and the last review info.
    struct State : engine::core::WorldSystem {
        static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Render;
        explicit State(engine::core::World&) {}
        void Step(engine::core::World&) override {}
        std::shared_ptr<engine::platform::services::IReviewService> manager;
        std::optional<engine::platform::services::ReviewInfo> reviewInfo;
    };
    static engine::core::Routine Review(State& state);
};

}  // namespace Kestrune::RateUs
