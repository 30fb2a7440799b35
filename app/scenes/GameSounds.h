#pragma once

#include "app/content/AudioAsset.h"
#include "app/content/SkillContent.h"
#include "engine/core/GameObject.h"

namespace Tarvix::App {

// Puts the game's sounds on what makes them, as an editor would: the skill sound on every skill's effect
// template and the hit sound on its hit burst (both when the pooled object is taken), and the click sound on
// every button under an interface object.
class GameSounds {
public:
    static void AttachToSkills(const SkillContent& skills, const AudioAsset& audio);
    static void AttachToButtons(engine::core::GameObject& root, const AudioAsset& audio);
};

}  // namespace Tarvix::App
