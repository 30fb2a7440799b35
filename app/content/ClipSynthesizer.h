#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Tarvix::App {

// Renders the game's generated music and stings: soft chord loops and short runs of plucked notes,
// mono, deterministic (the same description gives the same samples), scaled so that the loudest
// sample is at the given peak.
class ClipSynthesizer {
public:
    // A looping progression: each chord holds for beatsPerChord beats as a pad with slow edges, under a
    // bass note on every other beat and an arpeggio of the chord an octave up. The layer levels are
    // relative; tails that run past the end come round at the start, so the loop has no seam.
    struct Loop {
        float beatsPerMinute = 90.0f;
        int beatsPerChord = 4;
        // Tone frequencies of each chord, lowest first.
        std::vector<std::vector<float>> chords;
        float pad = 1.0f;
        float bass = 0.0f;
        float arpeggio = 0.0f;
        int arpeggioNotesPerBeat = 2;
        float peak = 0.5f;
    };
    // Notes one after the other, each ringing out; the last one fades to silence at the clip's end.
    struct Notes {
        std::vector<float> notes;
        float noteSeconds = 0.1f;
        float releaseSeconds = 0.5f;
        float peak = 0.5f;
    };

    static float LoopSeconds(const Loop& loop);
    static float NotesSeconds(const Notes& notes);
    static std::shared_ptr<const engine::audio::AudioClip> RenderLoop(std::string name, const Loop& loop, int frequency);
    static std::shared_ptr<const engine::audio::AudioClip> RenderNotes(std::string name, const Notes& notes, int frequency);
    // The frequency of a MIDI note number (69 is A4 at 440 Hz).
    static float NoteFrequency(int midiNote);
};

}  // namespace Tarvix::App
