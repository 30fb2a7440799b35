/*
 * Turns the accessibility settings into what is drawn. Awake records each damage type's own
 * colour, and those colours later serve to recognise which kind a floating number belongs to.
 * While enabled, the component listens to the settings, to newly shown damage texts and to the
 * window's three buttons. A button only changes a setting; the screen follows when the settings
 * report the change and Apply runs.
 */
#include "app/scenes/AccessibilityLook.h"

#include "app/scenes/ui/NumberPop.h"
#include "app/scenes/ui/UiStyle.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/ui/TextScale.h"
#include "kestrune/UI/DamageText/DamageText.h"

namespace Tarvix::App {

using Accessibility::Enum::DamageKind;
using Accessibility::Model::Palette;

void AccessibilityLook::Awake() {
    for (std::size_t i = 0; i < Palette::DAMAGE_KINDS; ++i) {
        const auto type = damageTypes != nullptr ? damageTypes->Find(DamageTypesAsset::NAMES[i]) : nullptr;
        // A kind without a content type is recorded as white, so the array is filled for every
        // index.
        ownColours_[i] = type ? type->DamageColor() : engine::math::Color::white();
    }
}

void AccessibilityLook::OnEnable() {
    if (auto* a11y = settings.get()) subscriptions_.Add(a11y->OnChanged, [this] { Apply(); });
    if (auto* texts = damageTexts.get())
        subscriptions_.Add(texts->OnTextShown, [this](Kestrune::UI::DamageText::DamageText& shown, engine::math::Color colour) {
            Mark(shown, colour);
        });
    auto press = [this](const engine::core::Ref<engine::ui::Button>& button, auto action) {
        // The settings are looked up at the click and not captured, so a button pressed after they
        // are gone does nothing.
        if (auto* b = button.get()) subscriptions_.Add(b->onClick, [this, action] {
                if (auto* a11y = settings.get()) action(*a11y);
            });
    };
    press(window.paletteButton, [](Accessibility::Controller::AccessibilitySettings& a) { a.SetColorBlindPalette(!a.ColorBlindPalette()); });
    press(window.textSizeButton, [](Accessibility::Controller::AccessibilitySettings& a) { a.NextTextSize(); });
    press(window.motionButton, [](Accessibility::Controller::AccessibilitySettings& a) { a.SetReducedMotion(!a.ReducedMotion()); });
    // Catches up with choices that changed while the component was disabled and heard no events.
    Apply();
}

void AccessibilityLook::OnDisable() { subscriptions_.Clear(); }

bool AccessibilityLook::SafePaletteOn() const {
    const auto* a11y = settings.get();
    // The null check on safePalette belongs to the answer: the other methods dereference the
    // palette on the strength of a true result alone.
    return a11y != nullptr && a11y->ColorBlindPalette() && safePalette != nullptr;
}

int AccessibilityLook::KindOf(engine::math::Color colour) const {
    for (std::size_t i = 0; i < ownColours_.size(); ++i) {
        const engine::math::Color& own = ownColours_[i];
        // Compares exactly and leaves alpha out. An own colour of (1, 0.5, 0, 1) is found from (1,
        // 0.5, 0, 0.3), but not when green is 0.51. If two kinds share a colour, the lower index
        // is returned.
        if (own.r == colour.r && own.g == colour.g && own.b == colour.b) return static_cast<int>(i);
    }
    return -1;
}

engine::math::Color AccessibilityLook::ColourOf(int kind) const {
    // Takes the -1 from KindOf as well, and answers white.
    if (kind < 0 || kind >= static_cast<int>(ownColours_.size())) return engine::math::Color::white();
    return SafePaletteOn() ? safePalette->DamageType(static_cast<DamageKind>(kind)).color : ownColours_[static_cast<std::size_t>(kind)];
}

void AccessibilityLook::Mark(Kestrune::UI::DamageText::DamageText& shown, engine::math::Color colour) const {
    if (!SafePaletteOn()) return;
    engine::ui::Text* text = shown.text.get();
    const int kind = KindOf(colour);
    if (text == nullptr || kind < 0) return;
    const auto& entry = safePalette->DamageType(static_cast<DamageKind>(kind));
    // Keeps the text's present alpha, so recolouring does not undo a fade.
    text->SetColor({entry.color.r, entry.color.g, entry.color.b, text->color().a});
    // A number and its letter stay within the string's own room: no allocation for a floating number.
    std::string marked = text->text();
    // Appends to whatever the text holds: "120" with the letter X becomes "120 X". Marking the
    // same text twice without resetting it would add a second letter.
    marked += ' ';
    marked += entry.letter;
    text->SetText(marked);
}

void AccessibilityLook::Apply() {
    const auto* a11y = settings.get();
    if (a11y == nullptr) return;
    const bool safe = SafePaletteOn();
    world().System<engine::ui::TextScale>().SetScale(a11y->TextScale());
    // Reduced motion: counters change without popping.
    const float pop = a11y->ReducedMotion() ? 1.0f : UiStyle::Of(world()).tweens.popScale;
    // A pop scale of 1 leaves the number at its normal size. The style's value is read again on
    // each call, so turning reduced motion off restores it.
    for (NumberPop* number : world().FindObjectsOfType<NumberPop>(true)) number->scale = pop;
    if (auto* label = window.paletteLabel.get())
        label->SetText(safe ? SettingsWindowBuilder::PALETTE_SAFE_TEXT : SettingsWindowBuilder::PALETTE_STANDARD_TEXT);
    if (auto* label = window.textSizeLabel.get()) label->SetText(SettingsWindowBuilder::TextSizeText(a11y->TextSizePercent()));
    if (auto* label = window.motionLabel.get())
        label->SetText(a11y->ReducedMotion() ? SettingsWindowBuilder::MOTION_REDUCED_TEXT : SettingsWindowBuilder::MOTION_FULL_TEXT);
    // The window may hold fewer chips or letters than there are kinds, so each list is bounded
    // separately. In the standard palette the letters are set to empty, which removes those left
    // from the safe one.
    for (std::size_t i = 0; i < window.paletteChips.size() && i < Palette::DAMAGE_KINDS; ++i) {
        if (auto* chip = window.paletteChips[i].get()) chip->SetColor(ColourOf(static_cast<int>(i)));
        if (i < window.paletteLetters.size())
            if (auto* letter = window.paletteLetters[i].get())
                letter->SetText(safe ? std::string(1, safePalette->DamageType(static_cast<DamageKind>(i)).letter) : std::string());
    }
}

void AccessibilityLook::RemapReferences(const engine::core::ReferenceMap& map) {
    // Covers the references to scene objects, including those inside the window struct; a new one
    // must be added here. The damage types and the palette are content that copies share, so they
    // stay as they are.
    map.Remap(settings);
    map.Remap(damageTexts);
    for (auto* ref : {&window.paletteButton, &window.textSizeButton, &window.motionButton}) map.Remap(*ref);
    for (auto* ref : {&window.paletteLabel, &window.textSizeLabel, &window.motionLabel}) map.Remap(*ref);
    for (auto& chip : window.paletteChips) map.Remap(chip);
    for (auto& letter : window.paletteLetters) map.Remap(letter);
}

}  // namespace Tarvix::App
