#include "app/content/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarvix::App {

namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
// Short fades at the ends of plucked notes, so that no note starts or stops with a click.
constexpr double PLUCK_ATTACK_SECONDS = 0.006;
constexpr double PLUCK_END_SECONDS = 0.03;
constexpr double PAD_ATTACK_SECONDS = 0.35;
constexpr double PAD_RELEASE_SECONDS = 0.8;

// A mono buffer that notes are added into; with wrap, what runs past the end continues at the start.
class Mix {
public:
    Mix(std::size_t frames, int rate, bool wrap) : samples(frames, 0.0f), rate(rate), wrap(wrap) {}

    // Adds `seconds` of a tone starting at `start` seconds: the waveform of its phase times the envelope
    // of its time since the start.
    template <typename Wave, typename Envelope>
    void Add(double start, double seconds, double hz, double level, Wave wave, Envelope envelope) {
        const auto first = static_cast<std::size_t>(std::llround(start * rate));
        const auto count = static_cast<std::size_t>(std::llround(seconds * rate));
        const double step = TAU * hz / rate;
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t at = first + i;
            if (at >= samples.size()) {
                if (!wrap) break;
                at %= samples.size();
            }
            const double t = static_cast<double>(i) / rate;
            samples[at] += static_cast<float>(level * envelope(t) * wave(step * static_cast<double>(i)));
        }
    }

    // Scales every sample so that the loudest one is at `peak`.
    std::vector<float> Normalised(float peak) && {
        float loudest = 0.0f;
        for (float s : samples) loudest = std::max(loudest, std::abs(s));
        if (loudest > 0.0f)
            for (float& s : samples) s *= peak / loudest;
        return std::move(samples);
    }

private:
    std::vector<float> samples;
    int rate;
    bool wrap;
};

// A warm pad tone: two slightly detuned sines and a soft octave.
double PadWave(double phase) { return 0.5 * (std::sin(phase) + std::sin(phase * 1.004)) + 0.2 * std::sin(2.0 * phase); }
double BassWave(double phase) { return std::sin(phase) + 0.3 * std::sin(2.0 * phase); }
double BellWave(double phase) { return std::sin(phase) + 0.12 * std::sin(3.0 * phase); }
double PluckWave(double phase) { return std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase); }

// Rises over the attack, holds for `hold` seconds, then falls to 0 over the release (both as sine
// curves, so the edges are soft).
auto PadEnvelope(double hold) {
    return [hold](double t) {
        if (t < PAD_ATTACK_SECONDS) {
            const double s = std::sin(0.5 * std::numbers::pi * t / PAD_ATTACK_SECONDS);
            return s * s;
        }
        if (t < hold) return 1.0;
        const double c = std::cos(0.5 * std::numbers::pi * std::min(1.0, (t - hold) / PAD_RELEASE_SECONDS));
        return c * c;
    };
}

// A quick rise, an exponential decay, and a short fade to 0 at `length` seconds.
auto PluckEnvelope(double decaySeconds, double length) {
    return [decaySeconds, length](double t) {
        const double attack = std::min(1.0, t / PLUCK_ATTACK_SECONDS);
        const double end = std::clamp((length - t) / PLUCK_END_SECONDS, 0.0, 1.0);
        return attack * std::exp(-t / decaySeconds) * end;
    };
}

}  // namespace

float ClipSynthesizer::NoteFrequency(int midiNote) {
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

float ClipSynthesizer::LoopSeconds(const Loop& loop) {
    return 60.0f / loop.beatsPerMinute * static_cast<float>(loop.beatsPerChord) * static_cast<float>(loop.chords.size());
}

float ClipSynthesizer::NotesSeconds(const Notes& notes) {
    if (notes.notes.empty()) return 0.0f;
    return notes.noteSeconds * static_cast<float>(notes.notes.size() - 1) + notes.releaseSeconds;
}

std::shared_ptr<const engine::audio::AudioClip> ClipSynthesizer::RenderLoop(std::string name, const Loop& loop,
                                                                            int frequency) {
    const double beat = 60.0 / loop.beatsPerMinute;
    const double chordSeconds = beat * loop.beatsPerChord;
    const auto frames = static_cast<std::size_t>(std::llround(LoopSeconds(loop) * frequency));
    Mix mix(frames, frequency, true);
    for (std::size_t c = 0; c < loop.chords.size(); ++c) {
        const std::vector<float>& chord = loop.chords[c];
        if (chord.empty()) continue;
        const double start = chordSeconds * static_cast<double>(c);
        const double padLevel = loop.pad / static_cast<double>(chord.size());
        for (float hz : chord)
            mix.Add(start, chordSeconds + PAD_RELEASE_SECONDS, hz, padLevel, PadWave, PadEnvelope(chordSeconds));

        // The root an octave down on every other beat.
        for (int b = 0; b < loop.beatsPerChord; b += 2) {
            const double length = beat * std::min(2, loop.beatsPerChord - b);
            mix.Add(start + beat * b, length, chord.front() * 0.5, loop.bass, BassWave, PluckEnvelope(0.6, length));
        }

        // The chord's notes an octave up, rising one step at a time.
        const int steps = loop.beatsPerChord * loop.arpeggioNotesPerBeat;
        const double step = beat / loop.arpeggioNotesPerBeat;
        for (int s = 0; s < steps; ++s) {
            const double hz = chord[static_cast<std::size_t>(s) % chord.size()] * 2.0;
            const double length = step * 3.0;
            mix.Add(start + step * s, length, hz, loop.arpeggio, BellWave, PluckEnvelope(0.22, length));
        }
    }
    return std::make_shared<const engine::audio::AudioClip>(std::move(name), std::move(mix).Normalised(loop.peak), 1,
                                                            frequency);
}

std::shared_ptr<const engine::audio::AudioClip> ClipSynthesizer::RenderNotes(std::string name, const Notes& notes,
                                                                             int frequency) {
    const double total = NotesSeconds(notes);
    Mix mix(static_cast<std::size_t>(std::llround(total * frequency)), frequency, false);
    for (std::size_t i = 0; i < notes.notes.size(); ++i) {
        const double start = notes.noteSeconds * static_cast<double>(i);
        const double length = total - start;
        mix.Add(start, length, notes.notes[i], 1.0, PluckWave, PluckEnvelope(notes.releaseSeconds * 0.35, length));
    }
    return std::make_shared<const engine::audio::AudioClip>(std::move(name), std::move(mix).Normalised(notes.peak), 1,
                                                            frequency);
}

}  // namespace Tarvix::App
