/*
 * Keeps a list of weak voice entries and, for each render or silent advance, turns it into strong
 * references that last just for that pass. The voice's own back pointer, read and written under
 * the voice's mutex, decides whether it is registered, and the list follows it. The mixer's mutex
 * is held across a whole pass, so registration changes wait for a running render to end.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine::audio {

SoftwareMixer::SoftwareMixer(int outputRate) : outputRate_(outputRate) {
    if (outputRate < MIN_OUTPUT_RATE || outputRate > MAX_OUTPUT_RATE)
        throw std::invalid_argument("Mixer output rate must be between 8000 and 384000");
}

SoftwareMixer::~SoftwareMixer() {
    std::lock_guard lock(mutex_);
    CollectLiveLocked();
    // Clearing the back pointer leaves surviving voices free to register with another mixer. Each
    // voice lock ends before live_ is cleared, since that may free the voice and its mutex.
    for (auto& voice : live_) {
        std::lock_guard voiceLock(voice->mutex_);
        voice->mixer_ = nullptr;
    }
    live_.clear();
}

void SoftwareMixer::Register(const std::shared_ptr<AudioVoice>& voice) {
    if (!voice) throw std::invalid_argument("Cannot register a null voice");
    std::lock_guard lock(mutex_);
    {
        std::lock_guard voiceLock(voice->mutex_);
        if (voice->mixer_ == this) return;
        if (voice->mixer_ != nullptr) throw std::logic_error("Voice is registered with another mixer");
        voice->mixer_ = this;
    }
    // Prunes expired entries, so dead voices don't pile up while nothing renders.
    CollectLiveLocked();
    live_.clear();
    voices_.push_back(voice);
}

bool SoftwareMixer::Unregister(const std::shared_ptr<AudioVoice>& voice) {
    if (!voice) return false;
    std::lock_guard lock(mutex_);
    {
        std::lock_guard voiceLock(voice->mutex_);
        if (voice->mixer_ != this) return false;
        voice->mixer_ = nullptr;
    }
    std::erase_if(voices_, [&](const std::weak_ptr<AudioVoice>& w) { return w.expired() || w.lock() == voice; });
    return true;
}

bool SoftwareMixer::IsRegistered(const std::shared_ptr<AudioVoice>& voice) const {
    if (!voice) return false;
    std::lock_guard lock(mutex_);
    std::lock_guard voiceLock(voice->mutex_);
    return voice->mixer_ == this;
}

int SoftwareMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const auto& w) { return !w.expired(); }));
}

void SoftwareMixer::CollectLiveLocked() {
    live_.clear();
    std::erase_if(voices_, [&](const std::weak_ptr<AudioVoice>& w) {
        auto voice = w.lock();
        if (!voice) return true;
        live_.push_back(std::move(voice));
        return false;
    });
}

void SoftwareMixer::Render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // Five floats give two frames; the fifth keeps the zero from the fill.
    const int frames = static_cast<int>(std::min<std::size_t>(out.size() / 2, std::numeric_limits<int>::max()));
    std::lock_guard lock(mutex_);
    CollectLiveLocked();
    for (auto& voice : live_) voice->MixInto(out.data(), frames, outputRate_);
    live_.clear();
    // NaN needs its own test because std::clamp would return it unchanged. A sum of 1.5 becomes 1.
    for (float& s : out) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
}

void SoftwareMixer::Advance(std::int64_t frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    CollectLiveLocked();
    for (auto& voice : live_) voice->Advance(frames, outputRate_);
    live_.clear();
}

}  // namespace engine::audio
