#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/IAudioDevice.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine::audio::sdl {

// The window's sound: an SDL audio device whose own thread pulls stereo float frames from the mixer
// at the mixer's rate (SDL converts to what the sound card takes).
class SdlAudioDevice : public IAudioDevice {
public:
    // Throws std::invalid_argument for a null mixer.
    explicit SdlAudioDevice(std::shared_ptr<SoftwareMixer> mixer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Start() override;
    void Stop() override;
    bool isRunning() const override { return device_ != 0; }
    SoftwareMixer& mixer() override { return *mixer_; }
    void Advance(float) override {}

    // Why the last Start failed.
    const std::string& error() const { return error_; }

    // The SDL device when one opens, else the null device (so clips still end on time), with one warning.
    static std::unique_ptr<IAudioDevice> OpenOrSilent(std::shared_ptr<SoftwareMixer> mixer);

private:
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    std::shared_ptr<SoftwareMixer> mixer_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    std::string error_;
};

}  // namespace engine::audio::sdl
