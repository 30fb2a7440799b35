#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "kestrune/SFX/Controller/AudioManager.h"
#include "kestrune/SFX/Model/AudioPlayConfig.h"

namespace Kestrune::SFX::Components {

// Plays one random click sound through its group whenever the button on the same object is pressed.
class SoundButton : public engine::core::Component {
public:
    std::vector<std::shared_ptr<const engine::audio::AudioClip>> clickSound;
    std::shared_ptr<engine::audio::AudioMixerGroup> audioMixerGroup;
    // The manager to play through. Left empty it is looked up at every click, so a button made before
    // the manager still sounds once the manager is there, and stays silent while there is none.
    engine::core::Ref<Controller::AudioManager> audioManager;
    Model::AudioPlayConfig audioPlayConfig;
    engine::core::Ref<engine::ui::Button> button;

    void PlayClickSound();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    engine::core::Subscriptions clickSubscription;
};

}  // namespace Kestrune::SFX::Components
