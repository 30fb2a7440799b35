#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace engine::audio {

class AudioMixer;

// One bus of an AudioMixer: a name, a parent (none for the master) and a volume in decibels that
// the mixer may expose under a parameter name. Voices routed here are scaled by gain().
//
// The volume is atomic and the parent never changes, so the audio thread reads gain() while the
// main thread sets volumes without a lock.
class AudioMixerGroup {
public:
    // At or below this level a group is silent: its gain is exactly 0.
    static constexpr float SILENT_DECIBELS = -80.0f;
    // Levels above this count as this much in the gain (what one fader offers), so a stray huge
    // value cannot turn the mix into infinities. The level itself reads back as set.
    static constexpr float MAX_DECIBELS = 20.0f;

    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    // The names from the master down to this group, joined by '/': "Master/SFX/UI".
    std::string path() const;
    // The mixer parameter that sets this group's volume; empty when none is exposed.
    const std::string& exposedParameter() const { return exposedParameter_; }

    float volumeDecibels() const { return volumeDecibels_.load(std::memory_order_relaxed); }
    // Returns false (and keeps the old level) for NaN.
    bool SetVolumeDecibels(float decibels);

    // Linear gain of this group alone.
    float localGain() const { return DecibelsToGain(volumeDecibels()); }
    // Linear gain of this group times that of every parent up to the master.
    float gain() const;

    // 10^(dB/20); 0 at or below SILENT_DECIBELS and for NaN; levels above MAX_DECIBELS count as MAX_DECIBELS.
    static float DecibelsToGain(float decibels);

private:
    friend class AudioMixer;

    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    std::string exposedParameter_;
    std::atomic<float> volumeDecibels_{0.0f};
};

}  // namespace engine::audio
