/*
 * Connects a button's click event to the audio manager: Awake prepares the play settings and
 * subscribes, and each click then plays through whichever manager is found.
 */
#include "kestrune/SFX/Components/SoundButton.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"

namespace Kestrune::SFX::Components {

void SoundButton::Awake() {
    button = engine::core::Ref(GetComponent<engine::ui::Button>());
    if (!button) {
        engine::core::Log::Error("Button component not found in {}", gameObject().name());
        return;
    }
    // Starts from defaults, so anything set on audioPlayConfig before Awake is lost; only the
    // mixer group is carried over.
    audioPlayConfig = Model::AudioPlayConfig();
    audioPlayConfig.Mixer = audioMixerGroup;
    clickSubscription.Add(button->onClick, [this] { PlayClickSound(); });
    audioManager = engine::core::Ref(Controller::AudioManager::InstanceOrNull(world()));
}

void SoundButton::PlayClickSound() {
    // The lookup repeats only while the handle is empty.
    if (!audioManager) audioManager = engine::core::Ref(Controller::AudioManager::InstanceOrNull(world()));
    if (Controller::AudioManager* manager = audioManager.get()) manager->PlayAudio(clickSound, audioPlayConfig);
}

void SoundButton::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(audioManager);
    map.Remap(button);
}

}  // namespace Kestrune::SFX::Components
