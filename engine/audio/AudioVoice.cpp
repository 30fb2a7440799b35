/*
 * Plays one clip by stepping a fixed-point position through it and adding interpolated samples to
 * a stereo buffer. Control calls change the state under the mutex; MixInto and Advance take the
 * same mutex, so a whole block renders against one consistent clip, pitch and loop setting.
 * Helpers ending in Locked expect the mutex to be held already. Whether a block is heard or
 * skipped, the position moves by the same integer step.
 */
#include "engine/audio/AudioVoice.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine::audio {

namespace {

// The high 32 bits of a position are the frame index and the low 32 bits the fraction, so frame
// 1.5 is 1.5 * 2^32.
constexpr double FIXED_ONE = 4294967296.0;  // 2^32
constexpr float FRACTION_SCALE = 1.0f / 4294967296.0f;

float ClampOrZero(float v, float lo, float hi) { return std::isnan(v) ? 0.0f : math::Mathf::Clamp(v, lo, hi); }

// One past the last frame. A clip has at most 2^31 - 1 frames, so the result stays below 2^63 and
// leaves room to add a step.
std::uint64_t EndOf(const AudioClip& clip) { return static_cast<std::uint64_t>(clip.samples()) << 32; }

}  // namespace

std::shared_ptr<const AudioClip> AudioVoice::clip() const {
    std::lock_guard lock(mutex_);
    return clip_;
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    clip_ = std::move(clip);
    // Calling Stop() here would lock the same non-recursive mutex a second time.
    StopLocked();
}

float AudioVoice::volume() const {
    std::lock_guard lock(mutex_);
    return volume_;
}

void AudioVoice::SetVolume(float volume) {
    std::lock_guard lock(mutex_);
    volume_ = ClampOrZero(volume, 0.0f, 1.0f);
}

float AudioVoice::pitch() const {
    std::lock_guard lock(mutex_);
    return pitch_;
}

void AudioVoice::SetPitch(float pitch) {
    std::lock_guard lock(mutex_);
    pitch_ = ClampOrZero(pitch, 0.0f, MAX_PITCH);
}

bool AudioVoice::loop() const {
    std::lock_guard lock(mutex_);
    return loop_;
}

void AudioVoice::SetLoop(bool loop) {
    std::lock_guard lock(mutex_);
    loop_ = loop;
}

std::shared_ptr<AudioMixerGroup> AudioVoice::outputAudioMixerGroup() const {
    std::lock_guard lock(mutex_);
    return group_;
}

void AudioVoice::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    std::lock_guard lock(mutex_);
    group_ = std::move(group);
}

void AudioVoice::Play() {
    {
        std::lock_guard lock(mutex_);
        if (clip_) {
            position_ = 0;
            playing_ = true;
            paused_ = false;
            return;
        }
    }
    // Logged after the inner scope has released the mutex, so a render of this voice does not wait
    // for the log.
    core::Log::Warning("Cannot play a voice without a clip");
}

void AudioVoice::Stop() {
    std::lock_guard lock(mutex_);
    StopLocked();
}

void AudioVoice::Pause() {
    std::lock_guard lock(mutex_);
    // Pausing a stopped voice does nothing, so a later Play is not held back by it.
    if (playing_) paused_ = true;
}

void AudioVoice::UnPause() {
    std::lock_guard lock(mutex_);
    paused_ = false;
}

bool AudioVoice::isPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_ && !paused_;
}

bool AudioVoice::isPaused() const {
    std::lock_guard lock(mutex_);
    return playing_ && paused_;
}

float AudioVoice::time() const {
    std::lock_guard lock(mutex_);
    if (!clip_) return 0.0f;
    return static_cast<float>(static_cast<double>(position_) / FIXED_ONE / clip_->frequency());
}

void AudioVoice::SetTime(float seconds) {
    std::lock_guard lock(mutex_);
    if (!clip_ || std::isnan(seconds)) return;
    double fixed = std::round(static_cast<double>(seconds) * clip_->frequency() * FIXED_ONE);
    double end = static_cast<double>(EndOf(*clip_));
    // The comparisons are made in double before the cast, since casting an out-of-range value is
    // undefined; infinities land on 0 or the end. A position at the end is resolved by the next
    // render or advance, which stops the voice or wraps it to the start.
    position_ = fixed <= 0.0 ? 0 : fixed >= end ? EndOf(*clip_) : static_cast<std::uint64_t>(fixed);
}

void AudioVoice::StopLocked() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

// Clip frames per output frame, in fixed point: a 22050 clip at pitch 1 into a 44100 output steps
// by 0.5, stored as 2^31. outputRate is a divisor and must be positive.
std::uint64_t AudioVoice::StepLocked(int outputRate) const {
    double step = std::round(static_cast<double>(pitch_) * clip_->frequency() / outputRate * FIXED_ONE);
    return static_cast<std::uint64_t>(step);
}

void AudioVoice::AdvanceLocked(std::int64_t frames, std::uint64_t step, std::uint64_t end) {
    if (frames <= 0 || step == 0) return;
    auto count = static_cast<std::uint64_t>(frames);
    if (!loop_) {
        // The voice sounds for every frame that starts before the end.
        std::uint64_t remaining = position_ >= end ? 0 : (end - position_ + step - 1) / step;
        // The count above is rounded up: with end 10, position 4 and step 4, frames start at 4 and
        // 8, so remaining is (6 + 3) / 4 = 2. Below that count the new position is still short of
        // the end, so the addition cannot overflow.
        if (count >= remaining)
            StopLocked();
        else
            position_ += count * step;
        return;
    }
    position_ %= end;
    // Chunks small enough that position + chunk * step cannot overflow.
    const std::uint64_t chunk = (std::numeric_limits<std::uint64_t>::max() - end) / step;
    while (count > 0) {
        std::uint64_t k = count < chunk ? count : chunk;
        // Wrapping once per chunk gives the same place as wrapping after every frame, because the
        // steps are exact integers.
        position_ = (position_ + k * step) % end;
        count -= k;
    }
}

void AudioVoice::Advance(std::int64_t frames, int outputRate) {
    std::lock_guard lock(mutex_);
    if (frames <= 0 || !playing_ || paused_ || !clip_) return;
    std::uint64_t end = EndOf(*clip_);
    // A clip without frames ends at once even when looping; this also keeps zero out of the modulo
    // operations.
    if (end == 0) {
        StopLocked();
        return;
    }
    AdvanceLocked(frames, StepLocked(outputRate), end);
}

void AudioVoice::MixInto(float* stereo, int frames, int outputRate) {
    std::lock_guard lock(mutex_);
    if (frames <= 0 || !playing_ || paused_ || !clip_) return;
    const AudioClip& clip = *clip_;
    const std::uint64_t end = EndOf(clip);
    if (end == 0) {
        StopLocked();
        return;
    }
    const std::uint64_t step = StepLocked(outputRate);
    // Read once per block, so a group level changed during the block takes effect in the next one.
    const float gain = volume_ * (group_ ? group_->gain() : 1.0f);
    if (gain == 0.0f || step == 0) {
        // Silent voices still run through their clip, so they end when they would have been heard to.
        AdvanceLocked(frames, step, end);
        return;
    }
    const int last = clip.samples() - 1;
    const bool stereoClip = clip.channels() == 2;
    // SetTime can leave the position exactly at the end, where reading a sample would run past the
    // data.
    if (position_ >= end) {
        if (!loop_) {
            StopLocked();
            return;
        }
        position_ %= end;
    }
    for (int i = 0; i < frames; ++i) {
        // The position is below the end at the top of each pass, so the index is a valid frame. A
        // position of 2.5 frames gives index 2 and fraction 0.5, halfway between frames 2 and 3.
        const int index = static_cast<int>(position_ >> 32);
        const float fraction = static_cast<float>(position_ & 0xFFFFFFFFu) * FRACTION_SCALE;
        // Past the end a looping clip continues from its start; a non-looping one into silence.
        const int next = index < last ? index + 1 : (loop_ ? 0 : -1);
        const float l0 = clip.Sample(index, 0);
        const float l1 = next >= 0 ? clip.Sample(next, 0) : 0.0f;
        const float left = l0 + (l1 - l0) * fraction;
        float right = left;
        if (stereoClip) {
            const float r0 = clip.Sample(index, 1);
            const float r1 = next >= 0 ? clip.Sample(next, 1) : 0.0f;
            right = r0 + (r1 - r0) * fraction;
        }
        // Added rather than assigned, so several voices can share one buffer; its starting
        // contents are up to the caller. A mono clip sends the same value to both sides.
        stereo[2 * i] += left * gain;
        stereo[2 * i + 1] += right * gain;
        position_ += step;
        if (position_ >= end) {
            if (!loop_) {
                StopLocked();
                return;
            }
            // The remainder keeps the overshoot, so the loop stays in time, and it also handles a
            // step longer than the whole clip.
            position_ %= end;
        }
    }
}

}  // namespace engine::audio
