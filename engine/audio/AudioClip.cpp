/*
 * Builds immutable clips, either from samples the caller supplies or from three small
 * synthesizers. Each generator validates its arguments, sizes a mono buffer through FramesFor,
 * fills it frame by frame and hands it to the constructor. The constructor is the common gate,
 * where the format is checked again and non-finite samples are zeroed.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine::audio {

namespace {

constexpr double TWO_PI = 6.283185307179586;

int CheckedFrequency(int frequency) {
    if (frequency < 1 || frequency > AudioClip::MAX_FREQUENCY)
        throw std::invalid_argument("AudioClip frequency must be between 1 and 384000");
    return frequency;
}

// Frames for a duration, checked before anything is allocated.
std::size_t FramesFor(float seconds, int frequency) {
    CheckedFrequency(frequency);
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw std::invalid_argument("AudioClip duration must be finite and not negative");
    // Rounding absorbs float error: 0.01f is slightly below 0.01, so at 44100 the product is just
    // under 441 and truncation would lose a frame. Staying in double until the limit check keeps a
    // huge duration from overflowing the integer cast.
    double frames = std::round(static_cast<double>(seconds) * frequency);
    if (frames > static_cast<double>(AudioClip::MAX_FRAMES)) throw std::invalid_argument("AudioClip is too long");
    return static_cast<std::size_t>(frames);
}

void CheckTone(float hz) {
    if (!std::isfinite(hz)) throw std::invalid_argument("AudioClip tone frequency must be finite");
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(interleaved)), channels_(channels), frequency_(frequency) {
    // This must precede the modulo and division below, which would divide by zero for 0 channels.
    if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip channels must be 1 or 2");
    CheckedFrequency(frequency);
    if (data_.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip data must hold whole frames");
    std::size_t frames = data_.size() / static_cast<std::size_t>(channels);
    if (frames > static_cast<std::size_t>(MAX_FRAMES)) throw std::invalid_argument("AudioClip is too long");
    // The cast cannot overflow, because MAX_FRAMES is the largest 32-bit int.
    samples_ = static_cast<int>(frames);
    // A bad value would turn the whole mix into NaN.
    for (float& s : data_)
        if (!std::isfinite(s)) s = 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::Sine(std::string name, float toneHz, float seconds, int frequency,
                                                 float amplitude) {
    CheckTone(toneHz);
    std::vector<float> data(FramesFor(seconds, frequency));
    // Phase is computed from the frame index rather than summed, so rounding errors do not build
    // up. At 441 Hz and 44100 frames per second a cycle takes 100 frames, with its peak at frame
    // 25.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = amplitude * static_cast<float>(std::sin(TWO_PI * toneHz * static_cast<double>(i) / frequency));
    return std::make_shared<const AudioClip>(std::move(name), std::move(data), 1, frequency);
}

std::shared_ptr<const AudioClip> AudioClip::NoiseBurst(std::string name, float seconds, std::uint32_t seed,
                                                       int frequency, float amplitude) {
    std::vector<float> data(FramesFor(seconds, frequency));
    // xorshift32 must not start at zero.
    std::uint32_t state = seed != 0 ? seed : 0x9E3779B9u;
    const double count = static_cast<double>(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The divisor is half of 2^32 - 1, which maps the generator's range 1 to 4294967295 onto
        // about -1 to 1.
        double white = static_cast<double>(state) / 2147483647.5 - 1.0;
        // Squared below, this leaves a quarter of the level halfway through: 0.5 * 0.5 = 0.25. An
        // empty clip skips the loop, so count is never a zero divisor.
        double fall = 1.0 - static_cast<double>(i) / count;
        data[i] = amplitude * static_cast<float>(white * fall * fall);
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(data), 1, frequency);
}

std::shared_ptr<const AudioClip> AudioClip::Blip(std::string name, float startHz, float endHz, float seconds,
                                                 float attackSeconds, int frequency, float amplitude) {
    CheckTone(startHz);
    CheckTone(endHz);
    std::vector<float> data(FramesFor(seconds, frequency));
    const double count = static_cast<double>(data.size());
    // Attack length in frames, capped at the clip length. A missing, negative or non-finite attack
    // becomes 0, and the envelope then starts at full level.
    const double attack = std::isfinite(attackSeconds) && attackSeconds > 0.0f
                              ? std::min(static_cast<double>(attackSeconds) * frequency, count)
                              : 0.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        double at = static_cast<double>(i);
        // With 100 frames and an attack of 10, frame 5 has level 0.5, frame 10 has 1 and frame 55
        // has 45 / 90 = 0.5. Neither divisor can be zero: attack 0 never takes the first branch,
        // and attack equal to count never takes the second.
        double envelope = at < attack ? at / attack : (count - at) / (count - attack);
        data[i] = amplitude * static_cast<float>(envelope * std::sin(phase));
        double hz = startHz + (endHz - startHz) * (at / count);
        // The phase is accumulated because the pitch changes every frame; multiplying the current
        // hz by elapsed time would glide at the wrong rate. Wrapping at a full turn keeps it small
        // and precise.
        phase = std::fmod(phase + TWO_PI * hz / frequency, TWO_PI);
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(data), 1, frequency);
}

}  // namespace engine::audio
