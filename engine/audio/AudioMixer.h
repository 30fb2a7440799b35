#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine::audio {

// A tree of mixer groups under a master, with group volumes exposed as named parameters in
// decibels. A voice's level is its volume times the gain of its group and of every parent.
//
// Building the tree and setting parameters happen on the main thread. The audio thread only
// follows a voice's group up its parents and reads their atomic levels, so it needs no lock here.
class AudioMixer {
public:
    static constexpr const char* MASTER_NAME = "Master";

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // Every group, the master first, then in the order added.
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Adds a group under parent (the master when null) and, when exposedParameter is not empty,
    // exposes its volume under that name. Throws std::invalid_argument when the parent belongs to
    // another mixer or the parameter name is taken.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent = nullptr,
                                              std::string exposedParameter = {});
    // Exposes the volume of one of this mixer's groups (the master included). Throws
    // std::invalid_argument for a foreign group, an empty or taken name, or a group already exposed.
    void ExposeVolume(const std::shared_ptr<AudioMixerGroup>& group, std::string parameterName);

    // Sets an exposed parameter, in decibels. False for an unknown name or NaN, which change nothing.
    bool SetFloat(std::string_view parameterName, float decibels);
    // Reads an exposed parameter. False for an unknown name, leaving out untouched.
    bool GetFloat(std::string_view parameterName, float& out) const;

    // The first group with this name, or null.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    // Every group whose path ends with subPath at a name boundary: "UI" and "SFX/UI" both find
    // "Master/SFX/UI"; "I" finds nothing.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    bool Owns(const std::shared_ptr<AudioMixerGroup>& group) const;

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> parameters_;
};

}  // namespace engine::audio
