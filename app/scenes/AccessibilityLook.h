#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/content/DamageTypesAsset.h"
#include "app/scenes/ui/SettingsWindowBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "kestrune/UI/DamageText/Utilities/DamageTextPooling.h"
#include "tarvix/Accessibility/Controller/AccessibilitySettings.h"
#include "tarvix/Accessibility/Model/Palette.h"

namespace Tarvix::App {

// Shows the player's accessibility choices: in the colour-blind-safe palette every floating number of a damage type
// is drawn in the palette's colour for the type and carries the type's letter beside it; the text size scales the
// interface's texts; and the settings window's "ACCESS" page names each choice, its buttons change them, and its
// chips show the damage types as they look now. The damage types themselves keep their colours: only what is
// drawn changes, and no rule reads a colour.
class AccessibilityLook : public engine::core::Component {
public:
    engine::core::Ref<Accessibility::Controller::AccessibilitySettings> settings;
    engine::core::Ref<Kestrune::UI::DamageText::Utilities::DamageTextPooling> damageTexts;
    // The content's damage types (they outlive the scene).
    const DamageTypesAsset* damageTypes = nullptr;
    std::shared_ptr<const Accessibility::Model::Palette> safePalette;
    SettingsWindow window;

    AccessibilityLook() = default;
    AccessibilityLook(const AccessibilityLook& other)
        : Component(other), settings(other.settings), damageTexts(other.damageTexts), damageTypes(other.damageTypes),
          safePalette(other.safePalette), window(other.window) {}
    AccessibilityLook& operator=(const AccessibilityLook&) = delete;

    // Puts the current choices on screen.
    void Apply();
    // The damage kind (index of DamageTypesAsset::NAMES) whose own colour this is; -1 for none.
    int KindOf(engine::math::Color colour) const;
    // The colour a damage kind is drawn in now.
    engine::math::Color ColourOf(int kind) const;
    bool SafePaletteOn() const;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Mark(Kestrune::UI::DamageText::DamageText& shown, engine::math::Color colour) const;

    // The damage types' own colours, in the order of the palette's kinds.
    std::array<engine::math::Color, Accessibility::Model::Palette::DAMAGE_KINDS> ownColours_{};
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::App
