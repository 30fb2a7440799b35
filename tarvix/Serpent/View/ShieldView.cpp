/*
 * Shows a shield's fill on a slider and on the body parts' materials. The constructor makes one
 * material, ApplyShieldMaterial hands it to the renderers, and UpdateShield then needs a single
 * write to reach them all.
 */
#include "tarvix/Serpent/View/ShieldView.h"

#include "engine/render/MeshRenderer.h"
#include "kestrune/Utilities/Validation.h"

namespace Tarvix::Serpent::View {

namespace {

engine::render::MeshRenderer* FirstRenderer(engine::core::GameObject& object) {
    return object.GetComponentInChildren<engine::render::MeshRenderer>(true);
}

}  // namespace

ShieldView::ShieldView(Kestrune::UI::SliderBar::SliderView* slider, engine::core::GameObject& firstBodyPart)
    : sliderView(slider) {
    engine::render::MeshRenderer* renderer = FirstRenderer(firstBodyPart);
    std::shared_ptr<engine::render::Material> original = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    // Copied so that the shield's writes stay off the material the body part came with.
    sharedMaterial = original ? std::make_shared<engine::render::Material>(*original)
                              : std::make_shared<engine::render::Material>();
}

void ShieldView::UpdateShield(const Kestrune::Shield::Model::ShieldModel& model) {
    Kestrune::Utilities::Validation::ValidateNotNull(sliderView.get());
    // Both values become floats before dividing, so 30 of 40 gives 0.75. A cap of 0 or less skips
    // the division.
    float fill = model.MaxShield > 0 ? static_cast<float>(model.CurrentShield) / static_cast<float>(model.MaxShield)
                                     : 0.0f;
    sliderView->UpdateSlider(fill);
    sharedMaterial->SetFloat(SHIELD_TRANSPARENCY, fill);
}

void ShieldView::ApplyShieldMaterial(const std::vector<engine::core::GameObject*>& bodyParts) {
    for (engine::core::GameObject* bodyPart : bodyParts) {
        if (bodyPart == nullptr) continue;
        engine::render::MeshRenderer* renderer = FirstRenderer(*bodyPart);
        if (renderer == nullptr) continue;
        // Only the first slot is replaced; a renderer's further materials stay as they are.
        if (renderer->sharedMaterials.empty()) renderer->sharedMaterials.push_back(sharedMaterial);
        else renderer->sharedMaterials.front() = sharedMaterial;
    }
}

}  // namespace Tarvix::Serpent::View
