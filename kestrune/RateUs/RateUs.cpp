/*
 * Runs the store review flow as a coroutine on the caller's component, with its state kept in a
 * world system. The stored manager doubles as the mark that a request was made: it is set before
 * the routine starts and not cleared afterwards, so a failed flow does not open the way for
 * another.
 */
#include "kestrune/RateUs/RateUs.h"

#include "engine/core/Task.h"
#include "engine/core/World.h"

namespace Kestrune::RateUs {

bool RateUs::HasRequested(engine::core::World& world) {
    State* state = world.FindSystem<State>();
    return state != nullptr && state->manager != nullptr;
}

void RateUs::RequestReview(engine::core::Component& owner,
                           std::shared_ptr<engine::platform::services::IReviewService> reviewService) {
    State& state = owner.world().System<State>();
    // A null service leaves the mark unset, so a later call with a real one can still go ahead.
    if (state.manager || !reviewService) return;
    state.manager = std::move(reviewService);
    if (owner.gameObject().activeInHierarchy()) owner.StartCoroutine(Review(state));
}

engine::core::Routine RateUs::Review(State& state) {
    // This local shared_ptr keeps the service alive across both awaits.
    std::shared_ptr<engine::platform::services::IReviewService> manager = state.manager;
    bool failed = false;
    engine::platform::services::ReviewInfo info;
    try {
        info = co_await manager->RequestReviewFlow();
    } catch (const std::exception&) {
        failed = true;  // review errors are silent
    }
    if (failed) co_return;
    state.reviewInfo = info;
    try {
        co_await manager->LaunchReviewFlow(info);
    } catch (const std::exception&) {
    }
    // Reached after a successful launch and after a caught error alike, so the info is kept only
    // while the launch is under way.
    state.reviewInfo.reset();
}

}  // namespace Kestrune::RateUs
