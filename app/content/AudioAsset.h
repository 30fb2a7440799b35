#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "kestrune/SFX/Model/AudioConfig.h"
#include "kestrune/SFX/Model/VolumeConfig.h"

namespace Tarvix::App {

class AssetNode;

// The game's sound, from its data asset (audio/audio.json in the assets folder): the mixer groups
// under "Master" with their default volumes and voice pools, the clips, each generated at load from a
// small description (a tone, a blip, a noise burst, a run of notes or a chord loop), and which clips
// play for what. Every field must be present, of its type and in its range; anything else throws
// ContentError naming the file, the field and what is wrong.
class AudioAsset {
public:
    static constexpr const char* ASSET_FILE = "audio/audio.json";
    static constexpr int MIN_SAMPLE_RATE = 8000;
    static constexpr int MAX_SAMPLE_RATE = 48000;
    // Bounds that keep the generated sound small.
    static constexpr float MAX_CLIP_SECONDS = 30.0f;
    static constexpr int MAX_VOICES = 256;

    using ClipPtr = std::shared_ptr<const engine::audio::AudioClip>;

    struct Group {
        std::shared_ptr<engine::audio::AudioMixerGroup> group;
        // The volume slider's value before the player has moved it.
        float defaultVolume = 1.0f;
        float reductionFactor = 1.0f;
        // Groups that sounds play through have a voice pool.
        bool hasVoices = false;
        int startCount = 0;
        int maxCount = 1;
    };
    // What plays for one use: one of the clips, at random, through the group.
    struct Sound {
        std::shared_ptr<engine::audio::AudioMixerGroup> group;
        std::vector<ClipPtr> clips;
    };
    struct Sounds {
        Sound menuSoundtrack, gameSoundtrack, buttonClick, skill, hit, win, lose;
    };

    // Reads `file` and generates its clips.
    static AudioAsset Load(const std::filesystem::path& file);
    // The shipped asset of the assets folder.
    static AudioAsset LoadDefault();

    int SampleRate() const { return sampleRate; }
    // The groups, the master first, each exposing its volume under its own name and set to its default.
    const std::shared_ptr<engine::audio::AudioMixer>& Mixer() const { return mixer; }
    const std::vector<Group>& Groups() const { return groups; }
    const std::vector<ClipPtr>& Clips() const { return clips; }
    // Null when no clip has that name.
    ClipPtr FindClip(const std::string& name) const;
    const Sounds& Uses() const { return sounds; }

    // The audio manager's voice pools: one per group with voices.
    std::vector<Kestrune::SFX::Model::AudioConfig> AudioConfigs() const;
    // The settings window's volume entries, one per group, without their sliders.
    std::vector<Kestrune::SFX::Model::VolumeConfig> VolumeSettings() const;

private:
    AudioAsset() = default;

    void ReadGroups(const AssetNode& list);
    void ReadClips(const AssetNode& list);
    void ReadSounds(const AssetNode& node);
    Sound ReadSound(const AssetNode& node) const;
    const Group* GroupNamed(const std::string& name) const;

    // While reading: names that entries too broken to use gave themselves, and whether an entry was
    // left out without one, so that the references to them are not reported as problems too.
    std::vector<std::string> unusableClips;
    bool everyGroupRead = true;
    bool everyClipRead = true;

    int sampleRate = 0;
    std::shared_ptr<engine::audio::AudioMixer> mixer;
    std::vector<Group> groups;
    std::vector<ClipPtr> clips;
    Sounds sounds;
};

}  // namespace Tarvix::App
