#pragma once

#include <memory>

#include "engine/audio/IAudioDevice.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine::audio {

// The headless device: no sound, but while running each Advance moves every voice on by the
// frame's real duration, so clips end when they would have been heard to end. Main thread only.
class NullAudioDevice : public IAudioDevice {
public:
    // Throws std::invalid_argument for a null mixer.
    explicit NullAudioDevice(std::shared_ptr<SoftwareMixer> mixer);

    bool Start() override;
    void Stop() override;
    bool isRunning() const override { return running_; }
    SoftwareMixer& mixer() override { return *mixer_; }

    // Converts seconds to whole output frames, carrying the fraction to the next call so no time
    // is lost over a long run. Negative and non-finite durations are ignored.
    void Advance(float realSeconds) override;

private:
    std::shared_ptr<SoftwareMixer> mixer_;
    bool running_ = false;
    double carriedFrames_ = 0.0;
};

}  // namespace engine::audio
