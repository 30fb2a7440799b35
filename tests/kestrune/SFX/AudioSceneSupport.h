#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "kestrune/SFX/Controller/AudioManager.h"

namespace Kestrune::SFX::Test {

// A world with a mixer of a Music and an SFX group, clips of exact lengths, and an audio manager made
// on demand with pools for both groups.
class AudioScene : public testing::Test {
protected:
    using AudioManager = Controller::AudioManager;
    using ClipPtr = AudioManager::AudioClipPtr;

    // One frame of the fixed loop.
    static constexpr float DT = engine::core::FrameLoop::FIXED_DELTA;
    // 1000 frames a second, so that lengths are exact.
    static constexpr int RATE = 1000;

    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::audio::AudioMixer mixer;
    std::shared_ptr<engine::audio::AudioMixerGroup> music = mixer.AddGroup("Music", nullptr, "Music");
    std::shared_ptr<engine::audio::AudioMixerGroup> sfx = mixer.AddGroup("SFX", nullptr, "SFX");
    std::shared_ptr<engine::audio::SoftwareMixer> softwareMixer = std::make_shared<engine::audio::SoftwareMixer>();

    static ClipPtr Clip(const std::string& name, float seconds) {
        return engine::audio::AudioClip::Sine(name, 440.0f, seconds, RATE);
    }

    // A manager with pools made from `configs`, woken with them (its object starts inactive so that the
    // settings are in place when it wakes, as a scene would have them).
    AudioManager& MakeManager(std::vector<Model::AudioConfig> configs, const std::string& name = "Audio Manager") {
        engine::core::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        auto& manager = object.AddComponent<AudioManager>();
        manager.AudioConfigs = std::move(configs);
        manager.softwareMixer = softwareMixer;
        object.SetActive(true);
        return manager;
    }
    AudioManager& MakeManager() { return MakeManager({{music, 1, 4}, {sfx, 2, 8}}); }

    Model::AudioPlayConfig Settings(const std::shared_ptr<engine::audio::AudioMixerGroup>& group) const {
        Model::AudioPlayConfig config;
        config.Mixer = group;
        return config;
    }

    // Runs frames until `seconds` of game time have passed since now (to within the frame).
    void RunGameSeconds(float seconds) {
        const float until = world.time().time + seconds;
        while (world.time().time + DT * 0.5f < until) loop.Step();
    }
};

}  // namespace Kestrune::SFX::Test
