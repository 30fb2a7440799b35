#pragma once

#include <memory>

#include "engine/audio/AudioMixerGroup.h"

namespace Kestrune::SFX::Model {

// The voice pool of one output group: how many idle voices are made at start-up (also the pool's
// initial capacity) and how many idle ones it keeps at most (at least 1).
struct AudioConfig {
    std::shared_ptr<engine::audio::AudioMixerGroup> mixer;
    int audioSourcesStartCount = 0;
    int audioSourcesMaxCount = 1;
};

}  // namespace Kestrune::SFX::Model
