#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SoftwareMixer.h"

namespace audio_test {

using engine::audio::AudioClip;
using engine::audio::AudioVoice;
using engine::audio::SoftwareMixer;

// Names a table row in test listings instead of its bytes.
template <typename Case>
void PrintCaseName(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A mono clip of one repeated value: rendered output then shows the applied gain exactly.
inline std::shared_ptr<const AudioClip> ConstantClip(float value, int frames, int frequency = 44100) {
    return std::make_shared<const AudioClip>("constant", std::vector<float>(static_cast<std::size_t>(frames), value), 1,
                                             frequency);
}

[[nodiscard]] inline std::shared_ptr<AudioVoice> PlayingVoice(SoftwareMixer& mixer, std::shared_ptr<const AudioClip> clip,
                                                float pitch = 1.0f, bool loop = false) {
    auto voice = std::make_shared<AudioVoice>();
    voice->SetClip(std::move(clip));
    voice->SetPitch(pitch);
    voice->SetLoop(loop);
    mixer.Register(voice);
    voice->Play();
    return voice;
}

inline std::vector<float> Render(SoftwareMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Render(out);
    return out;
}

// Rate of rising zero crossings of one channel, with each crossing placed by linear
// interpolation between its two frames; 0 when fewer than two crossings.
inline double MeasureFrequency(std::span<const float> stereo, int channel, int rate) {
    std::vector<double> crossings;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 1; i < frames; ++i) {
        float a = stereo[2 * (i - 1) + channel];
        float b = stereo[2 * i + channel];
        if (a < 0.0f && b >= 0.0f) crossings.push_back(static_cast<double>(i - 1) + a / (a - b));
    }
    if (crossings.size() < 2) return 0.0;
    return static_cast<double>(crossings.size() - 1) * rate / (crossings.back() - crossings.front());
}

inline float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = s > peak ? s : (-s > peak ? -s : peak);
    return peak;
}

}  // namespace audio_test
