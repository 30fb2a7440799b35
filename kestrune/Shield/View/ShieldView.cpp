/*
 * Turns a shield model into a slider fill, current over maximum, so 30 of 120 is passed to the bar
 * as 0.25.
 */
#include "kestrune/Shield/View/ShieldView.h"

#include "kestrune/Utilities/Validation.h"

namespace Kestrune::Shield::View {

void ShieldView::UpdateShield(const Model::ShieldModel& model) {
    Kestrune::Utilities::Validation::ValidateNotNull(sliderView.get());
    float fill = model.MaxShield > 0 ? static_cast<float>(model.CurrentShield) / static_cast<float>(model.MaxShield)
                                     : 0.0f;
    sliderView->UpdateSlider(fill);
}

}  // namespace Kestrune::Shield::View
