/*
 * Computes a group's path and gain by walking the parent pointers up to the master, whose parent
 * is null. Nothing is cached, so a level changed on a parent shows in the next gain() of every
 * group below it.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>
#include <utility>

namespace engine::audio {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

std::string AudioMixerGroup::path() const {
    std::string result = name_;
    for (const AudioMixerGroup* g = parent_.get(); g != nullptr; g = g->parent_.get()) result = g->name_ + "/" + result;
    return result;
}

bool AudioMixerGroup::SetVolumeDecibels(float decibels) {
    if (std::isnan(decibels)) return false;
    volumeDecibels_.store(decibels, std::memory_order_relaxed);
    return true;
}

float AudioMixerGroup::gain() const {
    float result = 1.0f;
    // Gains multiply as decibels add: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
    for (const AudioMixerGroup* g = this; g != nullptr; g = g->parent_.get()) result *= g->localGain();
    return result;
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
    // Written as a negated comparison so that NaN, which compares false, also ends up silent.
    if (!(decibels > SILENT_DECIBELS)) return 0.0f;
    if (decibels > MAX_DECIBELS) decibels = MAX_DECIBELS;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine::audio
