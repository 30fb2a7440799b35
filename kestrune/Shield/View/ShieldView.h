#pragma once

#include "engine/core/Ref.h"
#include "kestrune/Shield/Interface/IShieldView.h"
#include "kestrune/UI/SliderBar/SliderView.h"

namespace Kestrune::Shield::View {

// A shield shown as a slider bar alone.
class ShieldView : public Interface::IShieldView {
public:
    explicit ShieldView(Kestrune::UI::SliderBar::SliderView* sliderView) : sliderView(sliderView) {}

    // Raises "Object of type ... is null" when the bar is gone. An empty cap shows as 0.
    void UpdateShield(const Model::ShieldModel& model) override;

private:
    const engine::core::Ref<Kestrune::UI::SliderBar::SliderView> sliderView;
};

}  // namespace Kestrune::Shield::View
