#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine::audio {

class SoftwareMixer;

// What one audio source plays: a clip at a volume and a pitch, looping or not, into an output
// group. A SoftwareMixer that the voice is registered with moves it through the clip.
//
// Every member locks the voice's own mutex, so the main thread may change a voice while the
// audio thread renders it. Held through std::shared_ptr: the mixer keeps only a weak reference.
//
// Pitch scales the playback speed (2 is twice as fast and an octave up). It is kept in
// [0, MAX_PITCH]: a negative pitch reads as 0, and at 0 a playing voice holds its place in silence.
class AudioVoice {
public:
    static constexpr float MAX_PITCH = 16.0f;

    AudioVoice() = default;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    std::shared_ptr<const AudioClip> clip() const;
    // A new clip stops the voice: a position in the old clip means nothing in the new one.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float volume() const;
    // Clamped to [0, 1]; NaN gives 0.
    void SetVolume(float volume);

    float pitch() const;
    // Clamped to [0, MAX_PITCH]; NaN gives 0.
    void SetPitch(float pitch);

    bool loop() const;
    void SetLoop(bool loop);

    // Null routes the voice straight to the output at gain 1.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup() const;
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Starts from the beginning of the clip, also when already playing or paused. Without a clip
    // nothing happens but a warning in the log.
    void Play();
    // Stops and rewinds.
    void Stop();
    // Holds the position; isPlaying() is false until UnPause (or Play, which restarts).
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const;

    // Seconds into the clip (clip seconds: at pitch 2 it runs twice as fast as real time).
    // 0 when stopped or after a non-looping clip has ended.
    float time() const;
    // Moves within the clip, clamped to [0, length]; ignored without a clip or for NaN.
    void SetTime(float seconds);

private:
    friend class SoftwareMixer;

    // Adds frames of this voice into an interleaved stereo buffer at outputRate, scaled by
    // volume and group gain, and moves it on. Stops at the end of a non-looping clip.
    void MixInto(float* stereo, int frames, int outputRate);
    // Moves on exactly as MixInto would, without producing samples.
    void Advance(std::int64_t frames, int outputRate);

    void AdvanceLocked(std::int64_t frames, std::uint64_t step, std::uint64_t end);
    std::uint64_t StepLocked(int outputRate) const;
    void StopLocked();

    mutable std::mutex mutex_;
    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    // Clip frames in 32.32 fixed point, so that rendering in any block sizes and advancing
    // without rendering reach exactly the same place.
    std::uint64_t position_ = 0;
    // The mixer this voice is registered with; a voice belongs to one mixer at a time.
    const SoftwareMixer* mixer_ = nullptr;
};

}  // namespace engine::audio
