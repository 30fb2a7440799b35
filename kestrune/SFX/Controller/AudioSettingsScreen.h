#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/StoredSettings.h"
#include "kestrune/SFX/Model/VolumeConfig.h"

namespace Kestrune::SFX::Controller {

// Binds the volume sliders of the settings window to the audio mixer. Each slider shows the value
// stored under its group's name (or its default) when the screen starts; every change of it is stored,
// set on the mixer's parameter of the same name in decibels, and written to disk.
class AudioSettingsScreen : public engine::core::Component {
public:
    // Below this a slider counts as this much, so silence is -80 dB rather than minus infinity.
    static constexpr float MIN_VOLUME = 0.0001f;

    std::shared_ptr<engine::audio::AudioMixer> audioMixer;
    std::vector<Model::VolumeConfig> volumeSettings;
    // The device's stored settings, where the slider values persist between runs.
    std::shared_ptr<engine::platform::StoredSettings> storedSettings;

    AudioSettingsScreen() = default;
    // A copy carries the settings, not the listeners on the original's sliders.
    AudioSettingsScreen(const AudioSettingsScreen& other)
        : Component(other), audioMixer(other.audioMixer), volumeSettings(other.volumeSettings),
          storedSettings(other.storedSettings) {}

    void SetupVolume(const Model::VolumeConfig& setting);
    // The value stored under the group's name, else the entry's default.
    static float GetVolumeFromConfig(const engine::platform::StoredSettings* storedSettings,
                                     const Model::VolumeConfig& setting);
    void SetVolume(const Model::VolumeConfig& setting, float volume);
    // 20 × log10(clamp(volume, MIN_VOLUME, 1) × reductionFactor).
    static float VolumeToDecibels(float volume, float reductionFactor);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::core::Subscriptions sliderSubscriptions;
};

}  // namespace Kestrune::SFX::Controller
