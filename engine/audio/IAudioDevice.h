#pragma once

namespace engine::audio {

class SoftwareMixer;

// Where the mix goes. A device pulls frames from its SoftwareMixer: the window's device from its
// own audio thread, the null device from the main thread in Advance. Start, Stop and Advance are
// called on the main thread.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Opens the output and begins pulling; false when the output cannot be opened (the game
    // then carries on without sound). Starting a running device does nothing and returns true.
    virtual bool Start() = 0;
    // Stops pulling; voices hold their places until the next Start.
    virtual void Stop() = 0;
    virtual bool isRunning() const = 0;

    virtual SoftwareMixer& mixer() = 0;

    // Called once a frame with the frame's real (unscaled) duration. A device with its own audio
    // thread has nothing to do here; one without moves the voices on by that much.
    virtual void Advance(float realSeconds) = 0;
};

}  // namespace engine::audio
