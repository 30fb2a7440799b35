#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "kestrune/SFX/Model/AudioConfig.h"
#include "kestrune/SFX/Model/AudioPlayConfig.h"
#include "kestrune/Utilities/SceneSingleton.h"

namespace Kestrune::SFX::Controller {

// The one place where sounds start. Every output group has a pool of reusable voices; a play request
// takes one, picks a random clip, applies the caller's delay, pitch, loop and fade-in, and the voice
// goes back to its pool when its clip has played, or after a fade-out on request. Delays, fades and
// returns are routines on this object and count game time, so they stand still while the game is paused.
//
// A voice belongs to the manager from start to end; a caller may keep the one it was handed to stop a
// loop later, but must not touch it after it went back to its pool.
class AudioManager : public Kestrune::Utilities::SceneSingleton<AudioManager> {
public:
    using AudioSource = std::shared_ptr<engine::audio::AudioVoice>;
    using AudioClipPtr = std::shared_ptr<const engine::audio::AudioClip>;
    using AudioSourcePool = engine::core::ObjectPool<AudioSource>;

    static constexpr float FADE_SECONDS = 1.0f;

    // Set in the scene before the manager wakes; later entries for a group that already has a pool are ignored.
    std::vector<Model::AudioConfig> AudioConfigs;
    // Where the voices are heard: each voice in use is registered with it. Without one the manager still
    // times every sound, silently.
    std::shared_ptr<engine::audio::SoftwareMixer> softwareMixer;

    AudioManager() = default;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
    ~AudioManager() override;

    // The world's registered manager, or null without a word: for clients that play only when one exists.
    static AudioManager* InstanceOrNull(const engine::core::World& world) {
        return IsSingletonNull(world) ? nullptr : Instance(world);
    }

    // Starts one sound and returns its voice; null (logged) without a clip or without a pool for the group.
    AudioSource PlayAudio(std::span<const AudioClipPtr> audioClip, const Model::AudioPlayConfig& audioPlayConfig);
    // Fades a voice in use out over one second and returns it to its pool. A second request while the
    // fade runs, or one for a voice already back in its pool, changes nothing.
    void StopAudioWithFade(const AudioSource& audioSource);

    // Takes a voice from the group's pool at full volume, with the loop flag and the pitch (drawn from
    // the shared generator when random) of the play settings; null (logged) when the group has no pool.
    AudioSource GetAudioSourcePool(const Model::AudioPlayConfig& audioPlayConfig);
    // Gives a voice in use back to its group's pool, ending every delay, fade and return still pending
    // for it; a voice without a pool is destroyed. A voice that is not in use is left alone.
    void ReturnAudioSourcePool(const AudioSource& audioSource);
    // The clip at an integer draw in [0, length) of the shared generator.
    static AudioClipPtr GetRandomAudioClip(std::span<const AudioClipPtr> audioClip);

    // For tests and tools: the pool of a group (null when none), whether a voice is out of its pool, and
    // every voice the manager has made and not destroyed.
    AudioSourcePool* FindAudioSourcePool(const engine::audio::AudioMixerGroup* mixer) const;
    bool IsInUse(const AudioSource& audioSource) const;
    const std::vector<AudioSource>& AudioSources() const { return audioSources; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The routines still pending for one voice in use; all end when it goes back to its pool.
    struct VoiceRoutines {
        engine::core::RoutineHandle delayedPlay;
        engine::core::RoutineHandle fadeIn;
        engine::core::RoutineHandle fadeOut;
        engine::core::RoutineHandle automaticReturn;
    };

    void SetupAudioSources();
    std::unique_ptr<AudioSourcePool> CreateAudioSourcePool(const Model::AudioConfig& audioConfig);
    void InitializeAudioSources(const Model::AudioConfig& audioConfig, AudioSourcePool& pool);
    AudioSource CreateAudioSource(const std::shared_ptr<engine::audio::AudioMixerGroup>& audioMixerGroup);
    void DestroyAudioSource(const AudioSource& audioSource);

    void PlayAudioWithConfig(const AudioSource& audioSource, bool hasFadeIn);
    AudioSource PlayAudioWithFade(const AudioSource& audioSource);

    engine::core::Routine PlayWithDelaySeconds(AudioSource audioSource, float delaySeconds, bool hasFadeIn);
    engine::core::Routine FadeInAndPlay(AudioSource audioSource, float duration);
    engine::core::Routine FadeOutAndStop(AudioSource audioSource, float duration);
    engine::core::Routine ReturnAudioSourcePoolWithDelay(AudioSource audioSource, float delaySeconds);

    void ReleaseAllAudioSources();

    // The routines of every voice in use: a voice is in use exactly while it has an entry here.
    std::map<const engine::audio::AudioVoice*, VoiceRoutines> audioSourceRoutines;
    std::map<const engine::audio::AudioMixerGroup*, std::unique_ptr<AudioSourcePool>> audioSourcePools;
    // Every voice made and not yet destroyed, idle or in use: they live with the manager.
    std::vector<AudioSource> audioSources;
};

}  // namespace Kestrune::SFX::Controller
