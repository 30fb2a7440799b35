/*
 * Carries slider values to the stored settings and the audio mixer. Start binds each entry through
 * SetupVolume, which reads the initial value, subscribes SetVolume and then moves the slider; from
 * then on slider changes arrive in SetVolume. The subscriptions last until OnDestroy, which drops
 * them before a final save.
 */
#include "kestrune/SFX/Controller/AudioSettingsScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"

namespace Kestrune::SFX::Controller {

using engine::core::Log;

void AudioSettingsScreen::Start() {
    for (const Model::VolumeConfig& setting : volumeSettings) SetupVolume(setting);
}

void AudioSettingsScreen::OnDestroy() {
    // The listeners capture this, so they must not outlive the component.
    sliderSubscriptions.Clear();
    if (storedSettings) storedSettings->Save();
}

void AudioSettingsScreen::SetupVolume(const Model::VolumeConfig& setting) {
    engine::ui::Slider* slider = setting.slider.get();
    if (slider == nullptr) return;
    if (!setting.mixer) {
        Log::Error("A volume slider of {} names no mixer group; it is left unbound.", gameObject().name());
        return;
    }
    const float volume = GetVolumeFromConfig(storedSettings.get(), setting);
    // The entry is copied: the listener must not depend on the list staying as it is.
    sliderSubscriptions.Add(slider->onValueChanged, [this, setting](float newValue) { SetVolume(setting, newValue); });
    // Set after subscribing, so that a change raised by this call already reaches SetVolume.
    slider->SetValue(volume);
}

float AudioSettingsScreen::GetVolumeFromConfig(const engine::platform::StoredSettings* storedSettings,
                                               const Model::VolumeConfig& setting) {
    const std::string& key = setting.mixer->name();
    if (storedSettings != nullptr && storedSettings->HasKey(key)) return storedSettings->GetFloat(key, setting.defaultVolume);
    return setting.defaultVolume;
}

float AudioSettingsScreen::VolumeToDecibels(float volume, float reductionFactor) {
    const float v = std::clamp(volume, MIN_VOLUME, 1.0f);
    // A volume of 0.5 with factor 0.5 gives 20 × log10(0.25), about -12 dB. Only the volume is
    // clamped, so the factor must be above 0 for a finite level.
    return 20.0f * std::log10(v * reductionFactor);
}

void AudioSettingsScreen::SetVolume(const Model::VolumeConfig& setting, float volume) {
    const std::string& key = setting.mixer->name();
    // The raw slider value is stored, not the decibels, so it can go straight back to the slider
    // at the next start.
    if (storedSettings) storedSettings->SetFloat(key, volume);
    if (audioMixer) {
        const float level = VolumeToDecibels(volume, setting.reductionFactor);
        if (!audioMixer->SetFloat(key, level))
            Log::Error("The audio mixer takes no level {} dB for the volume parameter \"{}\".", level, key);
    } else {
        Log::Error("The audio settings of {} have no audio mixer.", gameObject().name());
    }
    if (storedSettings) storedSettings->Save();
}

void AudioSettingsScreen::RemapReferences(const engine::core::ReferenceMap& map) {
    for (Model::VolumeConfig& setting : volumeSettings) map.Remap(setting.slider);
}

}  // namespace Kestrune::SFX::Controller
