#pragma once

#include <memory>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace Kestrune::SFX::Model {

// One volume slider of the settings window. The group's name is both the stored-settings key of the
// slider value and the name of the mixer's exposed volume parameter.
struct VolumeConfig {
    std::shared_ptr<engine::audio::AudioMixerGroup> mixer;
    // An entry without a slider is skipped.
    engine::core::Ref<engine::ui::Slider> slider;
    // The slider value when nothing is stored under the key.
    float defaultVolume = 1.0f;
    // Scales the slider value before it becomes decibels; below 1 it lowers the whole range.
    float reductionFactor = 1.0f;
};

}  // namespace Kestrune::SFX::Model
