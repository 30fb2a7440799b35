/*
 * Turns a particle system's events, and its own enabling, into sounds. Awake gathers the sound
 * settings into one play config, OnEnable subscribes to the particle events, and each handler
 * passes through its own switch to PlaySound. The handle of the last voice is kept in audioSource,
 * because a loop has to be stopped through it, either before the next loop starts or when the
 * component is disabled.
 */
#include "kestrune/SFX/Components/SoundParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/particles/ParticleSystem.h"

namespace Kestrune::SFX::Components {

// The particle subscriptions and audioSource are left out on purpose of ownership: they belong to
// the original, and a looping copy holding the same voice would fade out the original's sound when
// disabled.
SoundParticleSystem::SoundParticleSystem(const SoundParticleSystem& other)
    : Component(other),
      isDebugging(other.isDebugging),
      mixer(other.mixer),
      soundList(other.soundList),
      hasRandomDelay(other.hasRandomDelay),
      minDelay(other.minDelay),
      maxDelay(other.maxDelay),
      hasRandomPitch(other.hasRandomPitch),
      minPitch(other.minPitch),
      maxPitch(other.maxPitch),
      playDelaySeconds(other.playDelaySeconds),
      playOnEnable(other.playOnEnable),
      playOnStop(other.playOnStop),
      playOnTrigger(other.playOnTrigger),
      isLoop(other.isLoop),
      audioManager(other.audioManager),
      audioPlayConfig(other.audioPlayConfig) {}

void SoundParticleSystem::Awake() {
    audioManager = engine::core::Ref(Controller::AudioManager::InstanceOrNull(world()));
    // The config is a snapshot. Changing a field such as minPitch or mixer after Awake does not
    // reach later sounds, since PlaySound reads only audioPlayConfig.
    audioPlayConfig = Model::AudioPlayConfig();
    audioPlayConfig.Mixer = mixer;
    audioPlayConfig.DelaySeconds = playDelaySeconds;
    audioPlayConfig.HasRandomDelay = hasRandomDelay;
    audioPlayConfig.MinDelay = minDelay;
    audioPlayConfig.MaxDelay = maxDelay;
    audioPlayConfig.HasRandomPitch = hasRandomPitch;
    audioPlayConfig.MinPitch = minPitch;
    audioPlayConfig.MaxPitch = maxPitch;
    audioPlayConfig.IsLoop = isLoop;
}

void SoundParticleSystem::OnEnable() {
    // Without a particle system on the object nothing is subscribed, but playOnEnable still works.
    if (auto* particles = GetComponent<engine::particles::ParticleSystem>()) {
        particleSubscriptions.Add(particles->OnTrigger, [this] { OnParticleTrigger(); });
        particleSubscriptions.Add(particles->OnStopped, [this] { OnParticleSystemStopped(); });
    }
    Log("OnEnable");
    if (playOnEnable) PlaySound();
}

void SoundParticleSystem::OnDisable() {
    // Dropping the subscriptions here pairs with OnEnable adding them; otherwise a second enable
    // would leave two handlers and each trigger would play twice.
    particleSubscriptions.Clear();
    // Sounds that do not loop are left to play out after the disable.
    if (isLoop && audioSource) {
        if (Controller::AudioManager* manager = FindAudioManager()) manager->StopAudioWithFade(audioSource);
        // The voice goes back to the pool after its fade and may soon serve someone else.
        audioSource = nullptr;
    }
}

void SoundParticleSystem::OnParticleTrigger() {
    Log("OnParticleTrigger");
    if (playOnTrigger) PlaySound();
}

void SoundParticleSystem::OnParticleSystemStopped() {
    Log("OnParticleSystemStopped");
    if (playOnStop) PlaySound();
}

void SoundParticleSystem::PlaySound() {
    Controller::AudioManager* manager = FindAudioManager();
    // With no manager the request is dropped, not kept for later; the next event looks again.
    if (manager == nullptr) return;
    // A loop nobody stops would play for ever: the one before goes first.
    if (isLoop && audioSource) {
        manager->StopAudioWithFade(audioSource);
        audioSource = nullptr;
    }
    // For a loop this handle must be kept, as both OnDisable and the next PlaySound stop the voice
    // through it.
    audioSource = manager->PlayAudio(soundList, audioPlayConfig);
}

Controller::AudioManager* SoundParticleSystem::FindAudioManager() {
    if (!audioManager) audioManager = engine::core::Ref(Controller::AudioManager::InstanceOrNull(world()));
    return audioManager.get();
}

void SoundParticleSystem::Log(std::string_view message) const {
    // The full qualification is needed because the member function Log hides the engine's Log
    // inside this class. The message goes in as an argument, so braces in it are not read as
    // format fields.
    if (isDebugging) engine::core::Log::Info("{}", message);
}

// audioSource needs no remapping, since the copy constructor does not carry it over.
void SoundParticleSystem::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(audioManager); }

}  // namespace Kestrune::SFX::Components
