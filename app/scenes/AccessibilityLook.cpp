#include "app/scenes/AccessibilityLook.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/ui/TextScale.h"
#include "kestrune/UI/DamageText/DamageText.h"

namespace Tarvix::App {

using Accessibility::Enum::DamageKind;

void AccessibilityLook::Awake() {
    for (const auto& type : damageTypes) ownColours_.push_back(type ? type->DamageColor() : engine::math::Color::white());
}

void AccessibilityLook::OnEnable() {
    if (auto* a11y = settings.get()) subscriptions_.Add(a11y->OnChanged, [this] { Apply(); });
    if (auto* texts = damageTexts.get())
        subscriptions_.Add(texts->OnTextShown, [this](Kestrune::UI::DamageText::DamageText& shown, engine::math::Color colour) {
            const char letter = LetterOf(colour);
            engine::ui::Text* text = shown.text.get();
            if (letter == ' ' || text == nullptr) return;
            text->SetText(text->text() + " " + letter);
        });
    auto press = [this](const engine::core::Ref<engine::ui::Button>& button, auto action) {
        if (auto* b = button.get()) subscriptions_.Add(b->onClick, [this, action] {
                if (auto* a11y = settings.get()) action(*a11y);
            });
    };
    press(window.paletteButton, [](Accessibility::Controller::AccessibilitySettings& a) { a.SetColorBlindPalette(!a.ColorBlindPalette()); });
    press(window.textSizeButton, [](Accessibility::Controller::AccessibilitySettings& a) { a.NextTextSize(); });
    press(window.motionButton, [](Accessibility::Controller::AccessibilitySettings& a) { a.SetReducedMotion(!a.ReducedMotion()); });
    Apply();
}

void AccessibilityLook::OnDisable() { subscriptions_.Clear(); }

char AccessibilityLook::LetterOf(engine::math::Color colour) const {
    const auto* a11y = settings.get();
    if (a11y == nullptr || !a11y->ColorBlindPalette() || !safePalette) return ' ';
    for (std::size_t i = 0; i < Accessibility::Model::Palette::DAMAGE_KINDS; ++i) {
        const auto& entry = safePalette->DamageType(static_cast<DamageKind>(i));
        if (entry.color.r == colour.r && entry.color.g == colour.g && entry.color.b == colour.b) return entry.letter;
    }
    return ' ';
}

void AccessibilityLook::Apply() {
    const auto* a11y = settings.get();
    if (a11y == nullptr) return;
    const bool safe = a11y->ColorBlindPalette() && safePalette;
    for (std::size_t i = 0; i < damageTypes.size() && i < Accessibility::Model::Palette::DAMAGE_KINDS; ++i) {
        if (!damageTypes[i]) continue;
        damageTypes[i]->SetDamageColor(safe ? safePalette->DamageType(static_cast<DamageKind>(i)).color : ownColours_[i]);
    }
    world().System<engine::ui::TextScale>().SetScale(a11y->TextScale());
    if (auto* label = window.paletteLabel.get())
        label->SetText(safe ? SettingsWindowBuilder::PALETTE_SAFE_TEXT : SettingsWindowBuilder::PALETTE_STANDARD_TEXT);
    if (auto* label = window.textSizeLabel.get()) label->SetText(SettingsWindowBuilder::TextSizeText(a11y->TextSizePercent()));
    if (auto* label = window.motionLabel.get())
        label->SetText(a11y->ReducedMotion() ? SettingsWindowBuilder::MOTION_REDUCED_TEXT : SettingsWindowBuilder::MOTION_FULL_TEXT);
    for (std::size_t i = 0; i < window.paletteChips.size() && i < damageTypes.size(); ++i) {
        if (auto* chip = window.paletteChips[i].get(); chip != nullptr && damageTypes[i]) chip->SetColor(damageTypes[i]->DamageColor());
        if (i < window.paletteLetters.size())
            if (auto* letter = window.paletteLetters[i].get())
                letter->SetText(safe ? std::string(1, safePalette->DamageType(static_cast<DamageKind>(i)).letter) : std::string());
    }
}

void AccessibilityLook::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(settings);
    map.Remap(damageTexts);
    for (auto* ref : {&window.paletteButton, &window.textSizeButton, &window.motionButton}) map.Remap(*ref);
    for (auto* ref : {&window.paletteLabel, &window.textSizeLabel, &window.motionLabel}) map.Remap(*ref);
    for (auto& chip : window.paletteChips) map.Remap(chip);
    for (auto& letter : window.paletteLetters) map.Remap(letter);
}

}  // namespace Tarvix::App
