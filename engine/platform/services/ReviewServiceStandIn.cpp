/*
 * Answers both review calls with tasks that are already finished, and counts the calls as it goes.
 */
#include "engine/platform/services/ReviewServiceStandIn.h"

#include "engine/core/Log.h"

namespace engine::platform::services {

engine::core::Task<ReviewInfo> ReviewServiceStandIn::RequestReviewFlow() {
    ++requests;
    if (failRequests) return engine::core::Task<ReviewInfo>::FromError("no store review is available");
    // The counter is raised first, so the first request gives "review-1", and a failed request
    // uses up a number too.
    return engine::core::Task<ReviewInfo>::FromResult(ReviewInfo{"review-" + std::to_string(requests)});
}

engine::core::Task<void> ReviewServiceStandIn::LaunchReviewFlow(const ReviewInfo&) {
    ++launches;
    engine::core::Log::Info("Store review prompt shown (no store on this device).");
    return engine::core::Task<void>::Completed();
}

}  // namespace engine::platform::services
