/*
 * Shows a star rating prompt and turns its buttons into the end of a review task. Launching opens
 * the prompt and hands out a task; star clicks only change the pending choice, while submit and
 * later both go through Close, which hides the prompt and completes that task.
 */
#include "app/game/ReviewPromptOverlay.h"

#include <string>

#include "app/scenes/ui/UiStyle.h"
#include "engine/core/World.h"

namespace Tarvix::App {

using engine::platform::services::ReviewInfo;

std::shared_ptr<ReviewPromptOverlay> ReviewPromptOverlay::Create(engine::core::World& world) {
    return std::make_shared<ReviewPromptOverlay>(ReviewPromptBuilder::Build(world.MainScene()));
}

ReviewPromptOverlay::ReviewPromptOverlay(ReviewPromptScreen screen) : screen_(std::move(screen)) {
    for (std::size_t i = 0; i < screen_.stars.size(); ++i)
        if (engine::ui::Button* star = screen_.stars[i].get())
            clicks_.Add(star->onClick, [this, i] { Rate(static_cast<int>(i) + 1); });
    if (engine::ui::Button* submit = screen_.submitButton.get()) clicks_.Add(submit->onClick, [this] { Close(true); });
    if (engine::ui::Button* later = screen_.laterButton.get()) clicks_.Add(later->onClick, [this] { Close(false); });
}

engine::core::Task<ReviewInfo> ReviewPromptOverlay::RequestReviewFlow() {
    ++requests_;
    return engine::core::Task<ReviewInfo>::FromResult(ReviewInfo{"window-review-" + std::to_string(requests_)});
}

engine::core::Task<void> ReviewPromptOverlay::LaunchReviewFlow(const ReviewInfo&) {
    // One prompt at a time: a second launch while it is open waits for the same answer.
    if (!open_) {
        open_.emplace();
        // Clears the stars left lit by the previous prompt, so an old choice cannot be submitted
        // again.
        Rate(0);
        if (engine::core::GameObject* prompt = screen_.prompt.get()) prompt->SetActive(true);
    }
    return open_->GetTask();
}

// Rate(3) lights the images at index 0 to 2 and leaves the rest unlit; Rate(0) unlights them all.
void ReviewPromptOverlay::Rate(int stars) {
    chosen_ = stars;
    for (std::size_t i = 0; i < screen_.starImages.size(); ++i)
        if (engine::ui::Image* image = screen_.starImages[i].get()) {
            const StyleAsset& style = UiStyle::Of(image->world());
            image->SetColor(static_cast<int>(i) < stars ? style.palette.star : style.palette.starUnlit);
        }
}

void ReviewPromptOverlay::Close(bool submitted) {
    if (!open_) return;
    // Submitting without a star still closes the prompt but keeps the earlier rating.
    if (submitted && chosen_ > 0) lastRating_ = chosen_;
    if (engine::core::GameObject* prompt = screen_.prompt.get()) prompt->SetActive(false);
    // The completion is copied out and open_ cleared before the result is set, so code reacting to
    // it finds the prompt closed and can launch a new one.
    engine::core::TaskCompletion<void> done = *open_;
    open_.reset();
    done.SetResult();
}

}  // namespace Tarvix::App
