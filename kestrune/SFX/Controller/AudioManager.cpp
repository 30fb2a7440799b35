/*
 * Turns play requests into sounding voices and brings the voices back. PlayAudio takes a voice,
 * which gives it an entry in audioSourceRoutines, starts it now or through a routine, and
 * schedules its return unless it loops; ReturnAudioSourcePool removes that entry, stops what is
 * still pending and releases the voice. The entry is thus the shared state that play, fade and
 * return check before they act. A routine that returns its voice clears its own handle first, and
 * the entry is looked up again after each StartCoroutine because the routine may already have
 * removed it.
 */
#include "kestrune/SFX/Controller/AudioManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"

namespace Kestrune::SFX::Controller {

using engine::core::Log;
using engine::core::Random;
using engine::core::Routine;
using engine::core::RoutineHandle;
using engine::core::Wait;

// Released in the body, while the containers and softwareMixer that the pool callbacks use still
// exist. After OnDestroy this second call finds everything empty and does nothing.
AudioManager::~AudioManager() { ReleaseAllAudioSources(); }

void AudioManager::Awake() {
    SceneSingleton::Awake();
    // Any other instance stops here without pools, so a play request made to it is logged and gets
    // null.
    if (!IsRegisteredInstance()) return;
    SetupAudioSources();
}

void AudioManager::OnDestroy() { ReleaseAllAudioSources(); }

void AudioManager::SetupAudioSources() {
    for (const Model::AudioConfig& audioConfig : AudioConfigs) {
        // The group's address is the key of the pool map, so a request without a group finds no
        // pool either.
        if (!audioConfig.mixer) {
            Log::Error("An audio configuration of {} names no mixer group; it is skipped.", gameObject().name());
            continue;
        }
        if (audioSourcePools.contains(audioConfig.mixer.get())) continue;
        std::unique_ptr<AudioSourcePool> pool = CreateAudioSourcePool(audioConfig);
        // The reference is taken before the move: afterwards pool is null, while the object it
        // pointed to stays where it was on the heap.
        AudioSourcePool& recorded = *pool;
        audioSourcePools.emplace(audioConfig.mixer.get(), std::move(pool));
        InitializeAudioSources(audioConfig, recorded);
    }
}

std::unique_ptr<AudioManager::AudioSourcePool> AudioManager::CreateAudioSourcePool(const Model::AudioConfig& audioConfig) {
    // The creating callback holds its own copy of this pointer. That keeps the group alive as long
    // as its pool, and so keeps the raw pointer used as the map key valid.
    std::shared_ptr<engine::audio::AudioMixerGroup> group = audioConfig.mixer;
    return std::make_unique<AudioSourcePool>(
        [this, group] { return CreateAudioSource(group); },
        // Taking a voice enables it: only voices in use are in the mix.
        [this](AudioSource& audioSource) {
            if (softwareMixer) softwareMixer->Register(audioSource);
        },
        [this](AudioSource& audioSource) {
            // Undoes what a play request set, so an idle voice is silent, does not loop and no
            // longer holds its clip. Volume is not reset here but when the voice is next taken.
            audioSource->Stop();
            audioSource->SetLoop(false);
            audioSource->SetClip(nullptr);
            if (softwareMixer) softwareMixer->Unregister(audioSource);
            audioSource->SetPitch(1.0f);
        },
        [this](AudioSource& audioSource) { DestroyAudioSource(audioSource); }, true,
        audioConfig.audioSourcesStartCount, audioConfig.audioSourcesMaxCount);
}

void AudioManager::InitializeAudioSources(const Model::AudioConfig& audioConfig, AudioSourcePool& pool) {
    // Taken and given back, so the pool counts them as its own.
    std::vector<AudioSource> created;
    created.reserve(static_cast<std::size_t>(std::max(0, audioConfig.audioSourcesStartCount)));
    // All are taken before the first is given back: with a start count of 3 that makes three
    // voices, where taking and returning one at a time could reuse a single voice. They bypass
    // GetAudioSourcePool, so none gets an entry or counts as in use.
    for (int i = 0; i < audioConfig.audioSourcesStartCount; ++i) created.push_back(pool.Get());
    for (AudioSource& audioSource : created) pool.Release(audioSource);
}

AudioManager::AudioSource AudioManager::CreateAudioSource(
    const std::shared_ptr<engine::audio::AudioMixerGroup>& audioMixerGroup) {
    auto audioSource = std::make_shared<engine::audio::AudioVoice>();
    // ReturnAudioSourcePool finds the home pool through this group, so it must stay unchanged for
    // the life of the voice.
    audioSource->SetOutputAudioMixerGroup(audioMixerGroup);
    audioSources.push_back(audioSource);
    return audioSource;
}

void AudioManager::DestroyAudioSource(const AudioSource& audioSource) {
    audioSource->Stop();
    if (softwareMixer) softwareMixer->Unregister(audioSource);
    std::erase(audioSources, audioSource);
}

AudioManager::AudioSourcePool* AudioManager::FindAudioSourcePool(const engine::audio::AudioMixerGroup* mixer) const {
    auto it = audioSourcePools.find(mixer);
    return it == audioSourcePools.end() ? nullptr : it->second.get();
}

bool AudioManager::IsInUse(const AudioSource& audioSource) const {
    return audioSource && audioSourceRoutines.contains(audioSource.get());
}

AudioManager::AudioSource AudioManager::GetAudioSourcePool(const Model::AudioPlayConfig& audioPlayConfig) {
    AudioSourcePool* pool = FindAudioSourcePool(audioPlayConfig.Mixer.get());
    if (pool == nullptr) {
        Log::Error("No audio source pool for the mixer group \"{}\"; the sound is not played.",
                   audioPlayConfig.Mixer ? audioPlayConfig.Mixer->name() : std::string("(none)"));
        return nullptr;
    }
    AudioSource audioSource = pool->Get();
    // From here the voice counts as in use. The entry has to exist before playing starts, as
    // PlayAudioWithFade ignores a voice without one. No return is scheduled here, so a direct
    // caller must give the voice back itself.
    audioSourceRoutines[audioSource.get()] = {};
    // A fade cut short leaves its voice below full volume; the next sound must not inherit that.
    audioSource->SetVolume(1.0f);
    audioSource->SetLoop(audioPlayConfig.IsLoop);
    audioSource->SetPitch(audioPlayConfig.HasRandomPitch
                              ? Random::range(audioPlayConfig.MinPitch, audioPlayConfig.MaxPitch)
                              : 1.0f);
    return audioSource;
}

// The list must not be empty; PlayAudio checks that before it calls. With three clips the draw
// gives index 0, 1 or 2.
AudioManager::AudioClipPtr AudioManager::GetRandomAudioClip(std::span<const AudioClipPtr> audioClip) {
    return audioClip[static_cast<std::size_t>(Random::range(0, static_cast<std::int32_t>(audioClip.size())))];
}

AudioManager::AudioSource AudioManager::PlayAudio(std::span<const AudioClipPtr> audioClip,
                                                  const Model::AudioPlayConfig& audioPlayConfig) {
    if (audioClip.empty()) {
        Log::Error("PlayAudio was given no clip; the sound is not played.");
        return nullptr;
    }
    AudioSource audioSource = GetAudioSourcePool(audioPlayConfig);
    if (!audioSource) return nullptr;
    AudioClipPtr clip = GetRandomAudioClip(audioClip);
    audioSource->SetClip(clip);

    // The random part is added to the fixed one: 0.5 s plus a draw of 0.25 s starts the sound
    // after 0.75 s.
    float delay = audioPlayConfig.DelaySeconds;
    delay += audioPlayConfig.HasRandomDelay ? Random::range(audioPlayConfig.MinDelay, audioPlayConfig.MaxDelay) : 0.0f;
    if (delay > 0.0f) {
        RoutineHandle handle = StartCoroutine(PlayWithDelaySeconds(audioSource, delay, audioPlayConfig.HasFadeIn));
        if (auto it = audioSourceRoutines.find(audioSource.get()); it != audioSourceRoutines.end())
            it->second.delayedPlay = handle;
    } else {
        PlayAudioWithConfig(audioSource, audioPlayConfig.HasFadeIn);
    }

    if (!audioPlayConfig.IsLoop) {
        // The clip's length at pitch 1: a raised pitch ends the sound early and the voice waits idle.
        const float length = clip ? clip->length() : 0.0f;
        // Both routines count from now, so the return has to include the delay: 0.75 s of delay
        // and a 2 s clip bring the voice back after 2.75 s. A null clip counts as 0 s.
        RoutineHandle handle = StartCoroutine(ReturnAudioSourcePoolWithDelay(audioSource, delay + length));
        if (auto it = audioSourceRoutines.find(audioSource.get()); it != audioSourceRoutines.end())
            it->second.automaticReturn = handle;
    }
    return audioSource;
}

void AudioManager::PlayAudioWithConfig(const AudioSource& audioSource, bool hasFadeIn) {
    if (hasFadeIn) PlayAudioWithFade(audioSource);
    else audioSource->Play();
}

AudioManager::AudioSource AudioManager::PlayAudioWithFade(const AudioSource& audioSource) {
    auto it = audioSourceRoutines.find(audioSource.get());
    if (it == audioSourceRoutines.end()) return audioSource;
    // Two fades on one voice would raise it twice as fast.
    StopCoroutine(it->second.fadeIn);
    RoutineHandle handle = StartCoroutine(FadeInAndPlay(audioSource, FADE_SECONDS));
    // The old iterator is not reused, since the entry may have been erased while the routine was
    // started.
    if (it = audioSourceRoutines.find(audioSource.get()); it != audioSourceRoutines.end()) it->second.fadeIn = handle;
    return audioSource;
}

void AudioManager::StopAudioWithFade(const AudioSource& audioSource) {
    auto it = audioSourceRoutines.find(audioSource.get());
    if (!audioSource || it == audioSourceRoutines.end()) {
        Log::Warning("StopAudioWithFade was given a voice that is not playing for anyone; nothing is stopped.");
        return;
    }
    VoiceRoutines& pending = it->second;
    // Restarting would measure the fade from the lowered volume and draw it out by another full
    // duration.
    if (world().routines().IsRunning(pending.fadeOut)) return;
    StopCoroutine(pending.fadeIn);
    // A sound told to stop does not start late, and the fade-out is its only return to the pool.
    StopCoroutine(pending.delayedPlay);
    StopCoroutine(pending.automaticReturn);
    // Those routines are over; only the fade-out is recorded in the entry from now on.
    pending = {};
    RoutineHandle handle = StartCoroutine(FadeOutAndStop(audioSource, FADE_SECONDS));
    if (it = audioSourceRoutines.find(audioSource.get()); it != audioSourceRoutines.end()) it->second.fadeOut = handle;
}

void AudioManager::ReturnAudioSourcePool(const AudioSource& audioSource) {
    auto it = audioSourceRoutines.find(audioSource.get());
    if (!audioSource || it == audioSourceRoutines.end()) return;
    // Copied because the erase destroys the entry. Erasing first also means the voice no longer
    // counts as in use when the pool gets it, and a second return of it ends at the check above.
    const VoiceRoutines pending = it->second;
    audioSourceRoutines.erase(it);
    // Whatever was still due for this sound must not reach the voice's next owner.
    StopCoroutine(pending.delayedPlay);
    StopCoroutine(pending.fadeIn);
    StopCoroutine(pending.fadeOut);
    StopCoroutine(pending.automaticReturn);
    if (AudioSourcePool* pool = FindAudioSourcePool(audioSource->outputAudioMixerGroup().get())) {
        pool->Release(audioSource);
    } else {
        DestroyAudioSource(audioSource);
    }
}

// The voice is passed by value, here and in the other routines: the routine outlives the call that
// started it, and its own pointer keeps the voice alive across each wait.
Routine AudioManager::PlayWithDelaySeconds(AudioSource audioSource, float delaySeconds, bool hasFadeIn) {
    co_await Wait::Seconds(delaySeconds);
    if (auto it = audioSourceRoutines.find(audioSource.get()); it != audioSourceRoutines.end())
        it->second.delayedPlay = {};
    PlayAudioWithConfig(audioSource, hasFadeIn);
}

Routine AudioManager::FadeInAndPlay(AudioSource audioSource, float duration) {
    audioSource->SetVolume(0.0f);
    audioSource->Play();
    while (audioSource->volume() < 1.0f) {
        // Each frame adds its share of the duration: at 0.25 s a frame and a duration of 1 s the
        // volume goes 0.25, 0.5, 0.75, 1. The last step may overshoot, which the line after the
        // loop corrects.
        audioSource->SetVolume(audioSource->volume() + time().deltaTime / duration);
        co_await Wait::NextFrame();
    }
    audioSource->SetVolume(1.0f);
}

Routine AudioManager::FadeOutAndStop(AudioSource audioSource, float duration) {
    const float startVolume = audioSource->volume();
    while (audioSource->volume() > 0.0f) {
        // The step scales with the starting volume, so a voice caught at 0.5 also takes the full
        // duration: at 0.25 s a frame it loses 0.125 each time and is silent after four. A voice
        // already at 0 skips the loop and is returned without waiting.
        audioSource->SetVolume(audioSource->volume() - startVolume * time().deltaTime / duration);
        co_await Wait::NextFrame();
    }
    audioSource->SetVolume(startVolume);
    if (auto it = audioSourceRoutines.find(audioSource.get()); it != audioSourceRoutines.end()) it->second.fadeOut = {};
    ReturnAudioSourcePool(audioSource);
}

Routine AudioManager::ReturnAudioSourcePoolWithDelay(AudioSource audioSource, float delaySeconds) {
    co_await Wait::Seconds(delaySeconds);
    // Cleared first, or ReturnAudioSourcePool would stop the very routine it is being called from.
    if (auto it = audioSourceRoutines.find(audioSource.get()); it != audioSourceRoutines.end())
        it->second.automaticReturn = {};
    ReturnAudioSourcePool(audioSource);
}

void AudioManager::ReleaseAllAudioSources() {
    // Routines end with this component; the voices fall silent and leave the mix with it too.
    audioSourceRoutines.clear();
    // Moved to a local so that the member map is already empty while the pools are taken down.
    // Their destroy callback erases from audioSources, which therefore must happen before the loop
    // below and not during it.
    auto pools = std::move(audioSourcePools);
    audioSourcePools.clear();
    pools.clear();
    for (const AudioSource& audioSource : audioSources) {
        audioSource->Stop();
        if (softwareMixer) softwareMixer->Unregister(audioSource);
    }
    audioSources.clear();
}

}  // namespace Kestrune::SFX::Controller
