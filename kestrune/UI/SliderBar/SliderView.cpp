/*
 * Animates a slider by stepping a list of moves. UpdateSlider creates a move and takes its first
 * step at once, and Update steps the stored ones once per frame. Both go through
 * InterpolateSlider, whose result decides whether a move stays in the list.
 */
#include "kestrune/UI/SliderBar/SliderView.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"

namespace Kestrune::UI::SliderBar {

void SliderView::UpdateSlider(float value) {
    engine::ui::Slider* bar = slider.get();
    if (bar == nullptr) return;
    Move move{bar->value(), value, 0.0f, time().frameCount};
    if (InterpolateSlider(move)) moves_.push_back(move);
}

bool SliderView::InterpolateSlider(Move& move) {
    engine::ui::Slider* bar = slider.get();
    if (bar == nullptr) return false;
    move.lastFrame = time().frameCount;
    // With duration 0.1 and frames of 0.04 seconds, the steps write 0, 0.4 and 0.8 of the way,
    // then the target. A duration of 0 writes the target on the first step.
    if (move.elapsed < duration) {
        bar->SetValue(move.start + std::clamp(move.elapsed / duration, 0.0f, 1.0f) * (move.target - move.start));
        move.elapsed += time().deltaTime;
        return true;
    }
    bar->SetValue(move.target);
    return false;
}

void SliderView::Update() {
    // A move started earlier in this frame has taken its step already.
    const int frame = time().frameCount;
    std::size_t kept = 0;
    // Compacts in place, which keeps the surviving moves in their starting order.
    for (std::size_t i = 0; i < moves_.size(); ++i)
        if (moves_[i].lastFrame == frame || InterpolateSlider(moves_[i])) moves_[kept++] = moves_[i];
    moves_.resize(kept);
}

// Like a routine, a move stops with its object.
void SliderView::OnDisable() { moves_.clear(); }

void SliderView::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(slider); }

}  // namespace Kestrune::UI::SliderBar
