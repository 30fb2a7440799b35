/*
 * Maintains the group tree and the table that maps parameter names to groups. Groups are created
 * only through AddGroup and none is ever removed, so the master made by the constructor stays at
 * the front of the list. SetFloat and GetFloat go through the table to the group itself, which
 * holds the level, so both the table and the group see one value.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine::audio {

// master() reads the front of the list, so this group has to exist before anything else is added.
AudioMixer::AudioMixer() { groups_.push_back(std::make_shared<AudioMixerGroup>(MASTER_NAME, nullptr)); }

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent,
                                                      std::string exposedParameter) {
    if (parent && !Owns(parent)) throw std::invalid_argument("Mixer group parent belongs to another mixer");
    // Checked before the group is created, so a taken name throws without leaving an unexposed
    // group in the tree.
    if (!exposedParameter.empty() && parameters_.contains(exposedParameter))
        throw std::invalid_argument("Mixer parameter name is already exposed");
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? parent : master());
    groups_.push_back(group);
    if (!exposedParameter.empty()) ExposeVolume(group, std::move(exposedParameter));
    return group;
}

void AudioMixer::ExposeVolume(const std::shared_ptr<AudioMixerGroup>& group, std::string parameterName) {
    if (!Owns(group)) throw std::invalid_argument("Mixer group belongs to another mixer");
    if (parameterName.empty()) throw std::invalid_argument("Mixer parameter name is empty");
    if (parameters_.contains(parameterName)) throw std::invalid_argument("Mixer parameter name is already exposed");
    if (!group->exposedParameter_.empty()) throw std::invalid_argument("Mixer group volume is already exposed");
    // Copied here before the name is moved into the map. Together the two entries keep the link
    // one to one: a group has at most one parameter and a parameter names one group.
    group->exposedParameter_ = parameterName;
    parameters_.emplace(std::move(parameterName), group);
}

bool AudioMixer::SetFloat(std::string_view parameterName, float decibels) {
    auto it = parameters_.find(parameterName);
    // An unknown name short-circuits to false; for a known one the group decides, refusing NaN.
    return it != parameters_.end() && it->second->SetVolumeDecibels(decibels);
}

bool AudioMixer::GetFloat(std::string_view parameterName, float& out) const {
    auto it = parameters_.find(parameterName);
    if (it == parameters_.end()) return false;
    out = it->second->volumeDecibels();
    return true;
}

// Names need not be unique; among duplicates the one added earliest is returned.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    auto it = std::find_if(groups_.begin(), groups_.end(), [name](const auto& g) { return g->name() == name; });
    return it != groups_.end() ? *it : nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> result;
    // Every path ends with an empty string, so without this line an empty subPath would match
    // every group.
    if (subPath.empty()) return result;
    for (const auto& g : groups_) {
        std::string path = g->path();
        if (!path.ends_with(subPath)) continue;
        std::size_t start = path.size() - subPath.size();
        // In "Master/SFX/UI" the suffix "UI" starts at 11 and follows the slash at 10, so it
        // matches; "I" starts at 12 and follows 'U', so it does not. A start of 0 means the whole
        // path was given.
        if (start == 0 || path[start - 1] == '/') result.push_back(g);
    }
    return result;
}

// Compares identity, not names: a group of the same name in another mixer is not owned, and null
// never is.
bool AudioMixer::Owns(const std::shared_ptr<AudioMixerGroup>& group) const {
    return group && std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

}  // namespace engine::audio
