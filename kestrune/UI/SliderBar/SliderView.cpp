#include "kestrune/UI/SliderBar/SliderView.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Wait.h"

namespace Kestrune::UI::SliderBar {

void SliderView::UpdateSlider(float value) { StartCoroutine(InterpolateSlider(value)); }

engine::core::Routine SliderView::InterpolateSlider(float targetValue) {
    if (!slider) co_return;
    float start = slider->value();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        engine::ui::Slider* bar = slider.get();
        if (bar == nullptr) co_return;
        bar->SetValue(start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (targetValue - start));
        elapsed += time().deltaTime;
        co_await engine::core::Wait::NextFrame();
    }
    if (engine::ui::Slider* bar = slider.get()) bar->SetValue(targetValue);
}

void SliderView::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(slider); }

}  // namespace Kestrune::UI::SliderBar
