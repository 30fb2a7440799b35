#pragma once

#include <memory>

#include "engine/audio/AudioMixerGroup.h"

namespace Kestrune::SFX::Model {

// How one sound is played: the output group (which picks the voice pool), start delay, pitch, loop and
// fades. A client builds one, keeps it and hands it over with every play request.
class AudioPlayConfig {
public:
    std::shared_ptr<engine::audio::AudioMixerGroup> Mixer;
    float DelaySeconds = 0.0f;
    bool HasRandomDelay = false;
    float MinDelay = 0.0f;
    float MaxDelay = 0.0f;
    bool HasRandomPitch = false;
    float MinPitch = 1.0f;
    float MaxPitch = 1.0f;
    // The voice loops and stays with its owner until StopAudioWithFade.
    bool IsLoop = false;
    // Starts at volume 0 and rises to 1 over one second.
    bool HasFadeIn = false;
    // Marks a sound that its owner ends with StopAudioWithFade; the manager does not read it.
    bool HasFadeOut = false;
};

}  // namespace Kestrune::SFX::Model
