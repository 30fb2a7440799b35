/*
 * Adds sound components to effect templates and buttons, taking clips and mixer groups from the
 * audio asset. Both entry points skip an object that already has its sound component and do
 * nothing where the asset has no clips, so they can be run again over the same objects without
 * doubling a sound.
 */
#include "app/scenes/GameSounds.h"

#include "engine/ui/Button.h"
#include "kestrune/SFX/Components/SoundButton.h"
#include "kestrune/SFX/Components/SoundParticleSystem.h"
#include "tarvix/Effects/Controller/DamageOnTargetController.h"
#include "tarvix/Effects/Controller/DamageProjectile.h"

namespace Tarvix::App {

namespace {

void PlayWhenTaken(engine::core::GameObject& effect, const AudioAsset::Sound& sound) {
    // The second test also covers a hit burst shared by several skills: the first skill to reach
    // it adds the component and the others leave it alone.
    if (sound.clips.empty() || effect.GetComponent<Kestrune::SFX::Components::SoundParticleSystem>() != nullptr) return;
    auto& player = effect.AddComponent<Kestrune::SFX::Components::SoundParticleSystem>();
    player.mixer = sound.group;
    player.soundList = sound.clips;
    player.playOnEnable = true;
    // A little variety for sounds heard many times a second.
    player.hasRandomPitch = true;
    // Pitch varies by up to 8 percent either way around the recorded one.
    player.minPitch = 0.92f;
    player.maxPitch = 1.08f;
}

}  // namespace

void GameSounds::AttachToSkills(const SkillContent& skills, const AudioAsset& audio) {
    for (const auto& skill : skills.skills) {
        // Empty skill entries and skills without a template are passed over, not treated as
        // errors.
        engine::core::GameObject* effect = skill ? skill->skillTemplate.get() : nullptr;
        if (effect == nullptr) continue;
        PlayWhenTaken(*effect, audio.Uses().skill);
        engine::core::GameObject* burst = nullptr;
        if (auto* strike = effect->GetComponent<Effects::Controller::DamageOnTargetController>()) burst = strike->hitEffectVFX.get();
        // Checked second, so on an effect carrying both components the projectile's burst replaces
        // the strike's, even when the projectile's is null.
        if (auto* projectile = effect->GetComponent<Effects::Controller::DamageProjectile>()) burst = projectile->hitEffectVFX.get();
        if (burst != nullptr) PlayWhenTaken(*burst, audio.Uses().hit);
    }
}

void GameSounds::AttachToButtons(engine::core::GameObject& root, const AudioAsset& audio) {
    const AudioAsset::Sound& click = audio.Uses().buttonClick;
    if (click.clips.empty()) return;
    for (engine::ui::Button* button : root.GetComponentsInChildren<engine::ui::Button>(true)) {
        engine::core::GameObject& object = button->gameObject();
        if (object.GetComponent<Kestrune::SFX::Components::SoundButton>() != nullptr) continue;
        auto& sound = object.AddComponent<Kestrune::SFX::Components::SoundButton>();
        sound.clickSound = click.clips;
        sound.audioMixerGroup = click.group;
        // A button already awake made its play settings without the group.
        sound.audioPlayConfig.Mixer = click.group;
    }
}

}  // namespace Tarvix::App
