#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "kestrune/Shield/Interface/IShieldView.h"
#include "kestrune/UI/SliderBar/SliderView.h"

namespace Tarvix::Serpent::View {

// A shielded segment's shield: its bar, and a glow on every body part through one material they share,
// whose "_ShieldTransparency" is the shield's fill fraction.
class ShieldView : public Kestrune::Shield::Interface::IShieldView {
public:
    static inline const std::string SHIELD_TRANSPARENCY = "_ShieldTransparency";

    // The shared material starts as a copy of the first renderer's material on the body part or its
    // children (a default material when it has none).
    ShieldView(Kestrune::UI::SliderBar::SliderView* sliderView, engine::core::GameObject& firstBodyPart);

    // Raises "Object of type ... is null" when the bar is gone. An empty cap shows as 0.
    void UpdateShield(const Kestrune::Shield::Model::ShieldModel& model) override;
    void ApplyShieldMaterial(const std::vector<engine::core::GameObject*>& bodyParts);

    const std::shared_ptr<engine::render::Material>& SharedMaterial() const { return sharedMaterial; }

private:
    const engine::core::Ref<Kestrune::UI::SliderBar::SliderView> sliderView;
    std::shared_ptr<engine::render::Material> sharedMaterial;
};

}  // namespace Tarvix::Serpent::View
