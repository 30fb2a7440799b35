/*
 * Keeps voices moving in real time without an output: a running device turns each frame's seconds
 * into whole mixer frames and passes them to the mixer.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine::audio {

NullAudioDevice::NullAudioDevice(std::shared_ptr<SoftwareMixer> mixer) : mixer_(std::move(mixer)) {
    if (!mixer_) throw std::invalid_argument("Audio device needs a mixer");
}

bool NullAudioDevice::Start() {
    running_ = true;
    return true;
}

void NullAudioDevice::Stop() {
    running_ = false;
    carriedFrames_ = 0.0;
}

void NullAudioDevice::Advance(float realSeconds) {
    if (!running_ || !std::isfinite(realSeconds) || realSeconds <= 0.0f) return;
    // At 44100 Hz, 0.03125 s gives 1378.125 frames: 1378 go to the mixer now, 0.125 waits for the
    // next call.
    double frames = carriedFrames_ + static_cast<double>(realSeconds) * mixer_->outputRate();
    double whole = std::floor(frames);
    carriedFrames_ = frames - whole;
    // Far more than any frame lasts; keeps the conversion to an integer defined.
    constexpr double MOST_FRAMES = 1e15;
    if (whole > MOST_FRAMES) whole = MOST_FRAMES;
    mixer_->Advance(static_cast<std::int64_t>(whole));
}

}  // namespace engine::audio
