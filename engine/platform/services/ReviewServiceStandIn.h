#pragma once

#include "engine/platform/services/IReviewService.h"

namespace engine::platform::services {

// The review prompt of this build: there is no store to rate in, so the flow is logged and ends at once (or fails
// when told to, for tests).
class ReviewServiceStandIn final : public IReviewService {
public:
    bool failRequests = false;
    int requests = 0;
    int launches = 0;

    engine::core::Task<ReviewInfo> RequestReviewFlow() override;
    engine::core::Task<void> LaunchReviewFlow(const ReviewInfo& info) override;
};

}  // namespace engine::platform::services
