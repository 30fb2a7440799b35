#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace engine::audio {

// Mixes registered voices into interleaved stereo float frames at one output rate: each voice is
// resampled by its pitch and its clip's rate (linear interpolation), scaled by its volume and its
// group's gain, looped or ended, and the sum is clamped to [-1, 1].
//
// The mixer holds weak references: a voice lives as long as its owner keeps it, and one whose
// owner let go simply drops out of the mix (when that happens mid-render, the voice is freed on
// the audio thread as the render lets go of it). Registration, unregistration, Render and Advance
// take the mixer's mutex, so a device may render from its own thread while the main thread adds
// and removes voices; once Unregister returns, the audio thread no longer touches that voice.
// Lock order is mixer, then voice; a voice never takes the mixer's lock.
class SoftwareMixer {
public:
    static constexpr int DEFAULT_OUTPUT_RATE = 44100;
    static constexpr int MIN_OUTPUT_RATE = 8000;
    static constexpr int MAX_OUTPUT_RATE = 384000;

    // Throws std::invalid_argument for a rate outside [MIN_OUTPUT_RATE, MAX_OUTPUT_RATE].
    explicit SoftwareMixer(int outputRate = DEFAULT_OUTPUT_RATE);
    ~SoftwareMixer();
    SoftwareMixer(const SoftwareMixer&) = delete;
    SoftwareMixer& operator=(const SoftwareMixer&) = delete;

    int outputRate() const { return outputRate_; }

    // Registering twice with the same mixer is one registration. Throws std::invalid_argument for
    // null and std::logic_error for a voice registered with another mixer (it would run twice as fast).
    void Register(const std::shared_ptr<AudioVoice>& voice);
    // True when the voice was registered here.
    bool Unregister(const std::shared_ptr<AudioVoice>& voice);
    bool IsRegistered(const std::shared_ptr<AudioVoice>& voice) const;
    // Registered voices that still exist.
    int voiceCount() const;

    // Overwrites out with out.size() / 2 stereo frames (a trailing odd value is set to 0).
    void Render(std::span<float> out);
    // Moves every voice on by frames output frames exactly as rendering them would, silently.
    void Advance(std::int64_t frames);

private:
    // Fills live_ with the voices that still exist and forgets the others. Caller holds mutex_
    // and clears live_ when done, so that the mixer keeps no voice alive.
    void CollectLiveLocked();

    int outputRate_;
    mutable std::mutex mutex_;
    std::vector<std::weak_ptr<AudioVoice>> voices_;
    // Reused between renders so the audio thread does not allocate every callback.
    std::vector<std::shared_ptr<AudioVoice>> live_;
};

}  // namespace engine::audio
