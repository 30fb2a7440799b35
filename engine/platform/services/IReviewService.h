#pragma once

#include <string>

#include "engine/core/Task.h"

namespace engine::platform::services {

// What a successful review request hands back, for launching the flow.
struct ReviewInfo {
    std::string token;
};

// The store review prompt: request a review flow, then launch it with the info returned.
class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual engine::core::Task<ReviewInfo> RequestReviewFlow() = 0;
    virtual engine::core::Task<void> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace engine::platform::services
