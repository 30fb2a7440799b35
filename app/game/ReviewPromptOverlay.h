#pragma once

#include <memory>
#include <optional>

#include "app/scenes/ui/ReviewPromptBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/platform/services/IReviewService.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// The store review flow of the game in a window: a request always gives a review flow, and launching it opens
// the prompt over the game; the launch completes when the player submits a rating or leaves the prompt. No
// rating goes anywhere (there is no store here); the last one given is kept for whoever asks.
class ReviewPromptOverlay final : public engine::platform::services::IReviewService {
public:
    static std::shared_ptr<ReviewPromptOverlay> Create(engine::core::World& world);
    explicit ReviewPromptOverlay(ReviewPromptScreen screen);

    engine::core::Task<engine::platform::services::ReviewInfo> RequestReviewFlow() override;
    engine::core::Task<void> LaunchReviewFlow(const engine::platform::services::ReviewInfo& info) override;

    bool IsOpen() const { return open_.has_value(); }
    // Stars of the last rating submitted; 0 before any.
    int lastRating() const { return lastRating_; }

private:
    void Rate(int stars);
    void Close(bool submitted);

    ReviewPromptScreen screen_;
    engine::core::Subscriptions clicks_;
    std::optional<engine::core::TaskCompletion<void>> open_;
    int chosen_ = 0;
    int lastRating_ = 0;
    int requests_ = 0;
};

}  // namespace Tarvix::App
