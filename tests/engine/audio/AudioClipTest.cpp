/*
 * Checks what an AudioClip accepts and stores, then the sounds it can synthesise: sine, noise
 * burst and blip. Built clips are tested for frame counts, for cleaned samples and for refused
 * formats. Synthesised ones are measured from their samples, with Peak for loudness over a stretch
 * and MeasureFrequency for pitch, so the tests depend on the sound and not on how it is computed.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::audio::AudioClip;
using engine::core::Random;
using namespace audio_test;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// The mono data of a clip laid out as stereo, for the frequency measurement.
std::vector<float> AsStereo(std::span<const float> mono) {
    // MeasureFrequency steps through interleaved pairs, so each mono sample is doubled; given mono
    // data directly it would skip every other sample and report twice the pitch.
    std::vector<float> stereo;
    for (float s : mono) stereo.insert(stereo.end(), {s, s});
    return stereo;
}

TEST(AudioClip, CountsFramesAndSecondsPerChannel) {
    // Eight values in two channels are 4 frames, which at 4 frames per second last 1 s.
    AudioClip stereo("pair", std::vector<float>(8, 0.1f), 2, 4);
    EXPECT_EQ(stereo.name(), "pair");
    EXPECT_EQ(stereo.channels(), 2);
    EXPECT_EQ(stereo.frequency(), 4);
    EXPECT_EQ(stereo.samples(), 4);
    EXPECT_EQ(stereo.length(), 1.0f);

    AudioClip mono("one", std::vector<float>(11025, 0.0f), 1, 22050);
    EXPECT_EQ(mono.samples(), 11025);
    EXPECT_EQ(mono.length(), 0.5f);
}

TEST(AudioClip, StoresNonFiniteSamplesAsSilence) {
    AudioClip clip("bad", {0.5f, NaN, Inf, -Inf}, 1, 44100);
    // NaN never compares equal, even to itself, so this comparison can only hold if the bad values
    // were really replaced.
    EXPECT_EQ(std::vector<float>(clip.data().begin(), clip.data().end()), (std::vector<float>{0.5f, 0, 0, 0}));
}

struct BadClip {
    const char* name;
    std::size_t values;
    int channels;
    int frequency;
    friend void PrintTo(const BadClip& c, std::ostream* os) { PrintCaseName(c, os); }
};

class AudioClipRejects : public testing::TestWithParam<BadClip> {};

TEST_P(AudioClipRejects, BrokenFormats) {
    const BadClip& c = GetParam();
    EXPECT_THROW(AudioClip("x", std::vector<float>(c.values), c.channels, c.frequency), std::invalid_argument);
}

// Each row breaks one rule and keeps the others where it can: six values divide evenly into three
// channels, so only the channel count is at fault there, while five values leave half a stereo
// frame over.
INSTANTIATE_TEST_SUITE_P(Cases, AudioClipRejects,
                         testing::Values(BadClip{"NoChannels", 4, 0, 44100}, BadClip{"ThreeChannels", 6, 3, 44100},
                                         BadClip{"ZeroFrequency", 4, 1, 0}, BadClip{"NegativeFrequency", 4, 1, -8000},
                                         BadClip{"FrequencyTooHigh", 4, 1, 384001},
                                         BadClip{"HalfAStereoFrame", 5, 2, 44100}),
                         [](const testing::TestParamInfo<BadClip>& info) { return std::string(info.param.name); });

TEST(AudioClipSynthesis, RejectsDurationsAndTonesThatAreNotNumbers) {
    EXPECT_THROW(AudioClip::Sine("s", 440.0f, -1.0f), std::invalid_argument);
    EXPECT_THROW(AudioClip::Sine("s", 440.0f, NaN), std::invalid_argument);
    EXPECT_THROW(AudioClip::Sine("s", NaN, 1.0f), std::invalid_argument);
    EXPECT_THROW(AudioClip::NoiseBurst("n", Inf, 1), std::invalid_argument);
    EXPECT_THROW(AudioClip::Blip("b", 440.0f, Inf, 0.1f, 0.01f), std::invalid_argument);
    // The duration is finite, so the check for numbers alone would let it through; even at 1000
    // frames per second it would need 1e12 frames.
    EXPECT_THROW(AudioClip::Sine("s", 440.0f, 1e9f), std::invalid_argument) << "too long to hold";
    EXPECT_THROW(AudioClip::Sine("s", 440.0f, 1.0f, 0), std::invalid_argument);
    // A duration of zero is valid and gives an empty clip, unlike a negative one.
    EXPECT_EQ(AudioClip::Sine("s", 440.0f, 0.0f)->samples(), 0);
}

TEST(AudioClipSynthesis, SineHasItsToneAmplitudeAndLength) {
    auto clip = AudioClip::Sine("tone", 1000.0f, 0.25f, 48000, 0.6f);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_EQ(clip->samples(), 12000);
    EXPECT_EQ(clip->Sample(0, 0), 0.0f) << "starts at phase 0";
    // At 48000 Hz a 1000 Hz cycle takes 48 frames, so frame 12 falls right on the crest and the
    // peak can be compared closely.
    EXPECT_NEAR(Peak(clip->data()), 0.6f, 1e-4f);
    EXPECT_NEAR(MeasureFrequency(AsStereo(clip->data()), 0, 48000), 1000.0, 0.1);
}

TEST(AudioClipSynthesis, NoiseBurstIsDeterministicPerSeedAndFades) {
    auto a = AudioClip::NoiseBurst("hit", 0.2f, 7, 44100, 0.8f);
    auto b = AudioClip::NoiseBurst("hit", 0.2f, 7, 44100, 0.8f);
    auto c = AudioClip::NoiseBurst("hit", 0.2f, 8, 44100, 0.8f);
    std::vector<float> da(a->data().begin(), a->data().end());
    EXPECT_EQ(da, std::vector<float>(b->data().begin(), b->data().end()));
    EXPECT_NE(da, std::vector<float>(c->data().begin(), c->data().end()));
    EXPECT_LE(Peak(a->data()), 0.8f);

    // Mean square of the samples from one index up to another, so that stretches of different
    // length compare fairly.
    auto energy = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += da[i] * da[i];
        return sum / static_cast<double>(to - from);
    };
    const std::size_t tenth = da.size() / 10;
    EXPECT_GT(energy(0, tenth), 0.1) << "a burst starts loud";
    // A fiftieth of the energy is about a seventh of the amplitude, since energy goes with its
    // square.
    EXPECT_LT(energy(da.size() - tenth, da.size()), energy(0, tenth) / 50.0);
    // Frame 1 of a short burst is enough to show that seed 0 does not leave the noise stuck at
    // zero.
    EXPECT_NE(AudioClip::NoiseBurst("z", 0.01f, 0)->Sample(1, 0), 0.0f) << "seed 0 still makes noise";
}

// The game's random state is shared, so a sound drawing from it would shift every later random
// number of the game. All three kinds of sound are made between the two readings.
TEST(AudioClipSynthesis, GeneratingSoundsLeavesTheGameGeneratorAlone) {
    Random::init(1678);
    auto before = Random::state();
    AudioClip::NoiseBurst("n", 0.1f, 3);
    AudioClip::Blip("b", 200.0f, 800.0f, 0.1f, 0.01f);
    AudioClip::Sine("s", 440.0f, 0.1f);
    EXPECT_EQ(Random::state(), before);
}

TEST(AudioClipSynthesis, BlipRisesFallsAndGlides) {
    auto clip = AudioClip::Blip("blip", 400.0f, 1600.0f, 0.5f, 0.05f, 44100, 0.9f);
    std::span<const float> d = clip->data();
    ASSERT_EQ(clip->samples(), 22050);
    EXPECT_EQ(d[0], 0.0f);
    EXPECT_LE(Peak(d), 0.9f);
    // The attack is 0.05 s, or 2205 frames, and rises evenly: after 220 frames the level is about
    // 0.1 of 0.9, plus a small margin.
    EXPECT_LT(Peak(d.subspan(0, 220)), 0.9f * 0.1f + 1e-3f) << "the first 5 ms are a tenth of the attack";
    EXPECT_GT(Peak(d.subspan(2205, 441)), 0.8f) << "loudest just after the attack";
    EXPECT_LT(Peak(d.last(220)), 0.01f) << "falls to silence at the end";

    // The pitch glides evenly from 400 to 1600 Hz, and a measurement over a window gives about the
    // pitch at its middle. The windows start at 1/4 and 3/4 of the clip and span 1/16 of it, so
    // their middles lie near 0.28 and 0.78, which gives 736 and 1336 Hz.
    const std::size_t quarter = d.size() / 4;
    double early = MeasureFrequency(AsStereo(d.subspan(quarter, quarter / 4)), 0, 44100);
    double late = MeasureFrequency(AsStereo(d.subspan(3 * quarter, quarter / 4)), 0, 44100);
    EXPECT_NEAR(early, 400.0 + 1200.0 * 0.28, 15.0);
    EXPECT_NEAR(late, 400.0 + 1200.0 * 0.78, 15.0);
}

TEST(AudioClipSynthesis, BlipAttackDecidesHowSoonItIsLoud) {
    // The first quarter cycle of a 1 kHz tone: at full level without an attack, quiet with one.
    auto click = AudioClip::Blip("click", 1000.0f, 1000.0f, 0.01f, 0.0f);
    auto soft = AudioClip::Blip("soft", 1000.0f, 1000.0f, 0.01f, 0.005f);
    EXPECT_GT(Peak(click->data().first(12)), 0.95f);
    // A quarter cycle takes 0.25 ms, a twentieth of the 5 ms attack, so the level has only reached
    // about 0.05.
    EXPECT_LT(Peak(soft->data().first(12)), 0.06f);
}

}  // namespace
