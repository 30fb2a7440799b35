#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kestrune/SFX/Controller/AudioManager.h"
#include "kestrune/SFX/Model/AudioPlayConfig.h"

namespace Kestrune::SFX::Components {

// The sound of the particle effect on the same object: played when the effect is enabled, when its
// trigger fires or when it stops, as chosen; a looping sound fades out when the effect is disabled.
class SoundParticleSystem : public engine::core::Component {
public:
    bool isDebugging = false;
    std::shared_ptr<engine::audio::AudioMixerGroup> mixer;
    std::vector<std::shared_ptr<const engine::audio::AudioClip>> soundList;
    // The voice of the last sound played; a looping one is cleared once it has been told to stop.
    Controller::AudioManager::AudioSource audioSource;
    bool hasRandomDelay = false;
    float minDelay = 0.0f;
    float maxDelay = 0.0f;
    bool hasRandomPitch = false;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;
    float playDelaySeconds = 0.0f;
    bool playOnEnable = false;
    bool playOnStop = false;
    bool playOnTrigger = false;
    bool isLoop = false;
    // Empty until a manager exists: it is looked up again whenever a sound is due.
    engine::core::Ref<Controller::AudioManager> audioManager;
    Model::AudioPlayConfig audioPlayConfig;

    SoundParticleSystem() = default;
    // A copy carries the settings; the voice stays with the original.
    SoundParticleSystem(const SoundParticleSystem& other);

    void PlaySound();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnParticleTrigger();
    void OnParticleSystemStopped();
    void Log(std::string_view message) const;
    Controller::AudioManager* FindAudioManager();

    engine::core::Subscriptions particleSubscriptions;
};

}  // namespace Kestrune::SFX::Components
