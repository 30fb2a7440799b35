#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

// A sound held in memory: interleaved float samples (one value per channel per frame), mono or
// stereo, at its own sample rate. Immutable once made, so voices on any thread share it freely.
class AudioClip {
public:
    static constexpr int MAX_FREQUENCY = 384000;
    static constexpr int DEFAULT_FREQUENCY = 44100;
    // Positions inside a clip are 32.32 fixed point in a 64-bit word; this keeps them in range.
    static constexpr std::int64_t MAX_FRAMES = 0x7FFFFFFF;

    // Throws std::invalid_argument when channels is not 1 or 2, the frequency is outside
    // [1, MAX_FREQUENCY], or the data is not whole frames. Non-finite samples are stored as 0.
    AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Sample rate in frames per second.
    int frequency() const { return frequency_; }
    // Frames, that is samples per channel.
    int samples() const { return samples_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
    std::span<const float> data() const { return data_; }
    // The sample of one channel of one frame; no range check.
    float Sample(int frame, int channel) const { return data_[static_cast<std::size_t>(frame * channels_ + channel)]; }

    // Generated sounds. All are mono and deterministic: the same arguments give the same samples.
    // Durations are rounded to whole frames; they must be finite and not negative, tone
    // frequencies finite (std::invalid_argument otherwise).

    // A plain sine at amplitude, starting at phase 0, with no fades (whole cycles loop cleanly).
    static std::shared_ptr<const AudioClip> Sine(std::string name, float toneHz, float seconds,
                                                 int frequency = DEFAULT_FREQUENCY, float amplitude = 1.0f);
    // White noise from its own xorshift generator seeded with seed (never the game's shared
    // generator, whose order of draws is behaviour), fading out as (1 - t)^2 over its length.
    static std::shared_ptr<const AudioClip> NoiseBurst(std::string name, float seconds, std::uint32_t seed,
                                                       int frequency = DEFAULT_FREQUENCY, float amplitude = 1.0f);
    // A sine gliding linearly from startHz to endHz, shaped by a linear rise over attackSeconds and
    // a linear fall to 0 at the end: clicks, pops and chimes.
    static std::shared_ptr<const AudioClip> Blip(std::string name, float startHz, float endHz, float seconds,
                                                 float attackSeconds, int frequency = DEFAULT_FREQUENCY,
                                                 float amplitude = 1.0f);

private:
    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
    int samples_;
};

}  // namespace engine::audio
