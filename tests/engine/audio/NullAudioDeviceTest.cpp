/*
 * Exercises a device that moves a mixer's voices through time without any sound being heard. Game
 * code passes in elapsed seconds; the device turns them into output frames, keeps the leftover
 * fraction and advances the mixer it shares. The tests pin down the game frame in which a clip
 * ends and require the same positions as real rendering. They also cover stopping, restarting and
 * durations that must be ignored. The device has to be started before time counts.
 */
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "tests/engine/audio/AudioTestSupport.h"

using engine::audio::AudioClip;
using engine::audio::AudioVoice;
using engine::audio::IAudioDevice;
using engine::audio::NullAudioDevice;
using engine::audio::SoftwareMixer;
using namespace audio_test;

namespace {

// One game frame is 735 output frames at 44100 Hz and 800 at 48000 Hz.
constexpr float FRAME = 1.0f / 60.0f;

class NullAudioDeviceTest : public testing::Test {
protected:
    // Declared before the device, which is built from it; tests reach the voices through this same
    // mixer.
    std::shared_ptr<SoftwareMixer> mixer = std::make_shared<SoftwareMixer>(44100);
    NullAudioDevice device{mixer};

    // A fatal failure here keeps the test body from running against a device that is not running.
    void SetUp() override { ASSERT_TRUE(device.Start()); }
};

// A one-second tone at a pitch and clip rate, advanced one game frame at a time.
struct EndCase {
    const char* name;
    float pitch;
    int clipRate;
    // With pitch 2 the one-second clip lasts half a second, or 30 game frames, so this is 29.
    int lastPlayingFrame;  // the voice ends at the next frame
    friend void PrintTo(const EndCase& c, std::ostream* os) { PrintCaseName(c, os); }
};

class NullAudioDeviceEnding : public NullAudioDeviceTest, public testing::WithParamInterface<EndCase> {};

TEST_P(NullAudioDeviceEnding, EndsTheClipAfterItsLengthOverPitch) {
    const EndCase& c = GetParam();
    auto voice = PlayingVoice(*mixer, AudioClip::Sine("tone", 440.0f, 1.0f, c.clipRate), c.pitch);
    for (int frame = 1; frame <= c.lastPlayingFrame; ++frame) {
        device.Advance(FRAME);
        ASSERT_TRUE(voice->isPlaying()) << "frame " << frame;
    }
    // time() counts clip seconds, so pitch scales it: 2 * 29 / 60 is about 0.967 for the first
    // case.
    EXPECT_NEAR(voice->time(), c.pitch * static_cast<float>(c.lastPlayingFrame) * FRAME, 1e-4f);
    device.Advance(FRAME);
    EXPECT_FALSE(voice->isPlaying());
}

// The half-rate clip has half as many frames but is also stepped through at half the speed, so it
// ends in the same game frame as the full-rate one.
INSTANTIATE_TEST_SUITE_P(Cases, NullAudioDeviceEnding,
                         testing::Values(EndCase{"Pitch2EndsAtHalfASecond", 2.0f, 44100, 29},
                                         EndCase{"Pitch1EndsAtOneSecond", 1.0f, 44100, 59},
                                         EndCase{"Pitch0_5EndsAtTwoSeconds", 0.5f, 44100, 119},
                                         EndCase{"HalfRateClipEndsAtOneSecond", 1.0f, 22050, 59}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The device and a mixer rendering the same frames keep every voice at the same place, and end
// the same voices in the same frame.
struct SameMomentCase {
    const char* name;
    float pitch;
    bool loop;
    int clipRate;
    friend void PrintTo(const SameMomentCase& c, std::ostream* os) { PrintCaseName(c, os); }
};

class NullAudioDeviceMatchesRendering : public testing::TestWithParam<SameMomentCase> {};

TEST_P(NullAudioDeviceMatchesRendering, FrameByFrame) {
    const SameMomentCase& c = GetParam();
    auto clip = AudioClip::Sine("tone", 440.0f, 0.7f, c.clipRate);
    // At 48000 Hz a 44100 Hz clip moves 0.91875 clip frames per output frame at pitch 1, so the
    // positions compared are fractional.
    auto silentMixer = std::make_shared<SoftwareMixer>(48000);
    NullAudioDevice device(silentMixer);
    device.Start();
    SoftwareMixer heard(48000);
    auto advanced = PlayingVoice(*silentMixer, clip, c.pitch, c.loop);
    auto rendered = PlayingVoice(heard, clip, c.pitch, c.loop);
    for (int frame = 0; frame < 150; ++frame) {
        device.Advance(FRAME);
        // 800 frames is exactly one game frame at 48000 Hz and must match FRAME; another count
        // would make the two mixers drift apart.
        Render(heard, 800);
        ASSERT_EQ(advanced->isPlaying(), rendered->isPlaying()) << "frame " << frame;
        // Compared exactly, not nearly: both paths must arrive at the same position, or a voice
        // could end a frame earlier in one of them.
        ASSERT_EQ(advanced->time(), rendered->time()) << "frame " << frame;
    }
    // 150 game frames are 2.5 s, while the slowest case needs 0.7 / 0.73, about 0.96 s, so by now
    // just the looping voices still play.
    EXPECT_EQ(rendered->isPlaying(), c.loop);
}

INSTANTIATE_TEST_SUITE_P(Cases, NullAudioDeviceMatchesRendering,
                         testing::Values(SameMomentCase{"Pitch1", 1.0f, false, 44100},
                                         SameMomentCase{"Pitch2", 2.0f, false, 44100},
                                         SameMomentCase{"OddPitch", 1.37f, false, 44100},
                                         SameMomentCase{"SlowPitchOtherRate", 0.73f, false, 22050},
                                         SameMomentCase{"LoopingOddPitch", 1.37f, true, 44100},
                                         SameMomentCase{"LoopingFastPitch", 2.9f, true, 22050}),
                         [](const testing::TestParamInfo<SameMomentCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SoftwareMixerAdvance, MatchesRenderingInOtherBlockSizes) {
    auto clip = AudioClip::Sine("tone", 440.0f, 0.3f);
    SoftwareMixer advanced;
    SoftwareMixer rendered;
    auto a = PlayingVoice(advanced, clip, 1.61f, true);
    auto b = PlayingVoice(rendered, clip, 1.61f, true);
    // Both lists add up to 83349 frames; keep the sums equal when changing a block size, or the
    // final times will differ.
    const std::vector<int> advances = {1, 1000, 70000, 3, 12345};
    const std::vector<int> renders = {333, 777, 20000, 50000, 1000, 11239};
    for (int n : advances) advanced.Advance(n);
    for (int n : renders) Render(rendered, n);
    EXPECT_EQ(a->time(), b->time());
}

TEST_F(NullAudioDeviceTest, FractionsOfAFrameAreCarriedOver) {
    auto voice = PlayingVoice(*mixer, ConstantClip(0.1f, 44100));
    // Half an output frame each: dropped fractions would leave the voice at the start.
    for (int i = 0; i < 100; ++i) device.Advance(0.5f / 44100.0f);
    // A hundred halves make 50 frames; the slack of 1.5 frames leaves room for float rounding in
    // the carried fraction.
    EXPECT_NEAR(voice->time(), 50.0f / 44100.0f, 1.5f / 44100.0f);
}

TEST_F(NullAudioDeviceTest, StoppedDeviceHoldsVoicesInPlace) {
    auto voice = PlayingVoice(*mixer, ConstantClip(0.1f, 44100));
    device.Advance(0.25f);
    device.Stop();
    EXPECT_FALSE(device.isRunning());
    // Had this half second counted, the last check would find the voice at 1.0 s instead of 0.5 s.
    device.Advance(0.5f);
    EXPECT_NEAR(voice->time(), 0.25f, 1e-6f);
    EXPECT_TRUE(device.Start());
    EXPECT_TRUE(device.Start()) << "starting twice is harmless";
    device.Advance(0.25f);
    EXPECT_NEAR(voice->time(), 0.5f, 1e-6f);
}

TEST_F(NullAudioDeviceTest, IgnoresDurationsThatAreNotTimePassing) {
    auto voice = PlayingVoice(*mixer, ConstantClip(0.1f, 44100));
    // Converting NaN or infinity to an integer frame count is undefined behaviour in C++, so such
    // values have to be turned away before the conversion.
    for (float bad : {-1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        device.Advance(bad);
    EXPECT_EQ(voice->time(), 0.0f);
    EXPECT_TRUE(voice->isPlaying());
}

TEST_F(NullAudioDeviceTest, ServesAsTheDeviceInterface) {
    IAudioDevice& asInterface = device;
    EXPECT_EQ(&asInterface.mixer(), mixer.get());
    EXPECT_TRUE(asInterface.isRunning());
    // A null mixer is refused at construction, so a device that exists has one to advance.
    EXPECT_THROW(NullAudioDevice{nullptr}, std::invalid_argument);
}

}  // namespace
