#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <span>
#include <stdexcept>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine::audio::sdl {

namespace {

// ALSA prints its own complaints to the error stream when there is no sound card; the game reports
// the missing device once itself, so those lines are held back while the device opens.
class QuietStderr {
public:
    QuietStderr() {
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<SoftwareMixer> mixer) : mixer_(std::move(mixer)) {
    if (!mixer_) throw std::invalid_argument("Audio device needs a mixer");
}

SdlAudioDevice::~SdlAudioDevice() { Stop(); }

void SdlAudioDevice::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer_->Render(std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
}

bool SdlAudioDevice::Start() {
    if (device_ != 0) return true;
    QuietStderr quiet;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = mixer_->outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Stop() {
    if (device_ != 0) {
        // Closing waits for the callback to finish, so the mixer is no longer touched afterwards.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        // The last part of SDL to go takes down what SDL set up for itself.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
}

std::unique_ptr<IAudioDevice> SdlAudioDevice::OpenOrSilent(std::shared_ptr<SoftwareMixer> mixer) {
    auto device = std::make_unique<SdlAudioDevice>(mixer);
    if (device->Start()) return device;
    engine::core::Log::Warning("No sound device ({}); the game plays without sound.", device->error().empty() ? "unknown" : device->error());
    auto silent = std::make_unique<NullAudioDevice>(std::move(mixer));
    silent->Start();
    return silent;
}

}  // namespace engine::audio::sdl
