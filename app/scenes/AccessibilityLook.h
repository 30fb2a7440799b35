#pragma once

#include <memory>
#include <vector>

#include "app/scenes/ui/SettingsWindowBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "kestrune/UI/DamageText/Utilities/DamageTextPooling.h"
#include "tarvix/Accessibility/Controller/AccessibilitySettings.h"
#include "tarvix/Accessibility/Model/Palette.h"
#include "tarvix/Player/Damage/Model/DamageTypeStrategy.h"

namespace Tarvix::App {

// Shows the player's accessibility choices: in the colour-blind-safe palette the damage types take its colours
// (hits, their floating numbers and the report's bars follow them) and every floating number of a damage type
// carries the type's letter; the text size scales the interface's texts; and the settings window's "ACCESS" page
// names each choice, its buttons change them, and its chips show the damage types as they look now. Colours are
// only looks: no rule reads them.
class AccessibilityLook : public engine::core::Component {
public:
    engine::core::Ref<Accessibility::Controller::AccessibilitySettings> settings;
    engine::core::Ref<Kestrune::UI::DamageText::Utilities::DamageTextPooling> damageTexts;
    // In the order of the palette's damage kinds.
    std::vector<std::shared_ptr<Player::Damage::Model::DamageTypeStrategy>> damageTypes;
    std::shared_ptr<const Accessibility::Model::Palette> safePalette;
    SettingsWindow window;

    AccessibilityLook() = default;
    AccessibilityLook(const AccessibilityLook& other)
        : Component(other), settings(other.settings), damageTexts(other.damageTexts), damageTypes(other.damageTypes),
          safePalette(other.safePalette), window(other.window) {}
    AccessibilityLook& operator=(const AccessibilityLook&) = delete;

    // Puts the current choices on screen.
    void Apply();
    // The letter a floating number of this colour carries in the safe palette; ' ' for none.
    char LetterOf(engine::math::Color colour) const;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The damage types' own colours, for going back to them.
    std::vector<engine::math::Color> ownColours_;
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::App
