/*
 * Checks the samples a mixer produces from its voices and how it keeps track of them. On the sound
 * side, a voice steps through its clip at a speed set by pitch and the two sample rates, is
 * interpolated between clip frames, scaled by volume and group levels, then summed and clamped
 * into an interleaved stereo buffer. On the ownership side, callers hold the voices and the mixer
 * merely observes them, so tests keep their voices in locals for as long as they should sound. The
 * last test renders on a second thread while voices change.
 */
#include "engine/audio/SoftwareMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::audio::AudioClip;
using engine::audio::AudioMixer;
using engine::audio::AudioVoice;
using engine::audio::SoftwareMixer;
using namespace audio_test;

namespace {

// One second of a tone, played at a pitch into an output rate: the heard frequency and the
// frame at which the voice ends.
struct ResampleCase {
    const char* name;
    int clipRate;
    float toneHz;
    float pitch;
    int outputRate;
    // The tone times the pitch; the clip and output rates must not affect it, so 300 Hz at pitch
    // 0.5 is heard at 150 Hz.
    double heardHz;
    // For a one-second clip this is the output rate divided by the pitch: 48000 / 1.5 = 32000.
    int endFrame;
    friend void PrintTo(const ResampleCase& c, std::ostream* os) { PrintCaseName(c, os); }
};

class SoftwareMixerResampling : public testing::TestWithParam<ResampleCase> {};

TEST_P(SoftwareMixerResampling, PlaysAtTheHeardFrequencyAndEndsOnTime) {
    const ResampleCase& c = GetParam();
    SoftwareMixer mixer(c.outputRate);
    auto voice = PlayingVoice(mixer, AudioClip::Sine("tone", c.toneHz, 1.0f, c.clipRate, 0.5f), c.pitch);

    // Stops one frame short so that the single frame rendered further down is the one that ends
    // the voice; an end that comes early or late by one frame fails.
    std::vector<float> out = Render(mixer, c.endFrame - 1);
    EXPECT_NEAR(MeasureFrequency(out, 0, c.outputRate), c.heardHz, c.heardHz * 1e-3);
    EXPECT_NEAR(MeasureFrequency(out, 1, c.outputRate), c.heardHz, c.heardHz * 1e-3);
    // The output frames need not land on the crest of the wave, hence the slack below the tone's
    // amplitude of 0.5.
    EXPECT_NEAR(Peak(out), 0.5f, 0.01f);
    EXPECT_TRUE(voice->isPlaying()) << "one frame before the end";

    Render(mixer, 1);
    EXPECT_FALSE(voice->isPlaying()) << "at the end";
    // A voice that runs out goes back to the start instead of resting at its end.
    EXPECT_EQ(voice->time(), 0.0f);
    std::vector<float> after = Render(mixer, 64);
    EXPECT_EQ(Peak(after), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareMixerResampling,
    testing::Values(ResampleCase{"Pitch1", 44100, 441.0f, 1.0f, 44100, 441.0, 44100},
                    ResampleCase{"Pitch2HalvesTheTime", 44100, 441.0f, 2.0f, 44100, 882.0, 22050},
                    ResampleCase{"HalfRateClipKeepsItsPitch", 22050, 441.0f, 1.0f, 44100, 441.0, 44100},
                    ResampleCase{"HalfRateClipAtPitch2", 22050, 441.0f, 2.0f, 44100, 882.0, 22050},
                    ResampleCase{"Pitch0_5DoublesTheTime", 48000, 300.0f, 0.5f, 44100, 150.0, 88200},
                    ResampleCase{"Pitch1_5IntoFasterOutput", 44100, 441.0f, 1.5f, 48000, 661.5, 32000}),
    [](const testing::TestParamInfo<ResampleCase>& info) { return std::string(info.param.name); });

class SoftwareMixerTest : public testing::Test {
protected:
    SoftwareMixer mixer{44100};

    // Samples are interleaved left, right, so the even indices are the left channel.
    std::vector<float> Left(const std::vector<float>& stereo) {
        std::vector<float> left;
        for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
        return left;
    }
    // Four different values let an output sample reveal the clip position it came from. The clip
    // rate equals the fixture's output rate, so the step per output frame is simply the pitch.
    static std::shared_ptr<const AudioClip> Ramp() {
        return std::make_shared<const AudioClip>("ramp", std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}, 1, 44100);
    }
};

// Expected left-channel output of the four-frame ramp 0.1 .. 0.4 at a pitch.
struct InterpolationCase {
    const char* name;
    float pitch;
    bool loop;
    // Its length also decides how many frames are rendered.
    std::vector<float> expected;
    // State after exactly those frames, so changing the length of the expected list can change
    // this too.
    bool playingAfter;
    friend void PrintTo(const InterpolationCase& c, std::ostream* os) { PrintCaseName(c, os); }
};

class SoftwareMixerInterpolation : public SoftwareMixerTest, public testing::WithParamInterface<InterpolationCase> {};

TEST_P(SoftwareMixerInterpolation, FollowsTheClipBetweenItsFrames) {
    const InterpolationCase& c = GetParam();
    auto voice = PlayingVoice(mixer, Ramp(), c.pitch, c.loop);
    std::vector<float> left = Left(Render(mixer, static_cast<int>(c.expected.size())));
    ASSERT_EQ(left.size(), c.expected.size());
    for (std::size_t i = 0; i < left.size(); ++i) EXPECT_NEAR(left[i], c.expected[i], 1e-6f) << "frame " << i;
    EXPECT_EQ(voice->isPlaying(), c.playingAfter);
}

// At half speed output frame 7 sits at clip position 3.5, halfway from 0.4 to silence (0.2) or,
// when looping, halfway to the first frame's 0.1 (0.25). At pitch 3 the positions 0, 3, 6, 9, 12
// wrap to 0, 3, 2, 1, 0, which gives 0.1, 0.4, 0.3, 0.2, 0.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareMixerInterpolation,
    testing::Values(
        // The half step past the last frame leads into silence, or back to the start when looping.
        InterpolationCase{"HalfSpeedEndsIntoSilence", 0.5f, false,
                          {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.2f, 0.0f, 0.0f}, false},
        InterpolationCase{"HalfSpeedLoopsBackToTheStart", 0.5f, true,
                          {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.25f, 0.1f, 0.15f}, true},
        InterpolationCase{"LoopWraps", 1.0f, true, {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}, true},
        InterpolationCase{"LoopStepLongerThanOneFrameWraps", 3.0f, true, {0.1f, 0.4f, 0.3f, 0.2f, 0.1f, 0.4f}, true},
        InterpolationCase{"WithoutLoopStopsAtTheEnd", 1.0f, false, {0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f}, false}),
    [](const testing::TestParamInfo<InterpolationCase>& info) { return std::string(info.param.name); });

TEST_F(SoftwareMixerTest, LoopingVoiceKeepsPlayingPastItsLength) {
    auto voice = PlayingVoice(mixer, AudioClip::Sine("tone", 441.0f, 0.1f), 1.0f, true);
    // 0.3 s plus 441 frames is 0.31 s: three passes through the 0.1 s clip and 0.01 s into the
    // fourth.
    Render(mixer, 44100 * 3 / 10 + 441);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_NEAR(voice->time(), 0.01f, 1e-5f);
}

TEST_F(SoftwareMixerTest, StereoClipKeepsItsChannelsAndMonoFeedsBoth) {
    // The two channels differ in size and sign, so swapping or blending them would show.
    auto stereo = std::make_shared<const AudioClip>("stereo", std::vector<float>{0.2f, -0.3f, 0.2f, -0.3f}, 2, 44100);
    auto voice = PlayingVoice(mixer, stereo);
    std::vector<float> out = Render(mixer, 2);
    EXPECT_EQ(out, (std::vector<float>{0.2f, -0.3f, 0.2f, -0.3f}));

    voice->SetClip(ConstantClip(0.25f, 4));
    // Setting a clip leaves the voice stopped, so it needs a new Play to be heard.
    voice->Play();
    out = Render(mixer, 2);
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
}

// A voice of constant 0.25 through a master, a parent and a child group at the given levels.
struct GainCase {
    const char* name;
    float masterDb;
    float parentDb;
    float childDb;
    float volume;
    // Volume times 10^(dB / 20) for each of the three levels: -6.0206 dB is a factor of 0.5, and
    // three of them give 0.125. A value of exactly 0 asks for true silence.
    float expectedGain;
    friend void PrintTo(const GainCase& c, std::ostream* os) { PrintCaseName(c, os); }
};

class SoftwareMixerGroupGain : public SoftwareMixerTest, public testing::WithParamInterface<GainCase> {};

TEST_P(SoftwareMixerGroupGain, ScalesByVolumeAndEveryGroupUpToTheMaster) {
    const GainCase& c = GetParam();
    AudioMixer groups;
    // The master has to be given a name before SetFloat can reach it, whereas the other groups get
    // theirs as they are added.
    groups.ExposeVolume(groups.master(), "Master");
    // The null parent places this group directly under the master, which the cases with a master
    // level rely on.
    auto parent = groups.AddGroup("SFX", nullptr, "SFX");
    auto child = groups.AddGroup("UI", parent, "UI");
    ASSERT_TRUE(groups.SetFloat("Master", c.masterDb));
    ASSERT_TRUE(groups.SetFloat("SFX", c.parentDb));
    ASSERT_TRUE(groups.SetFloat("UI", c.childDb));

    auto voice = PlayingVoice(mixer, ConstantClip(0.25f, 100));
    voice->SetOutputAudioMixerGroup(child);
    voice->SetVolume(c.volume);
    std::vector<float> out = Render(mixer, 8);
    for (float s : out) {
        // The tolerance is relative because a fixed one would hide the quietest case: 0.25 *
        // 1.122e-4 is about 2.8e-5, which a slack of 1e-4 could not tell from silence.
        if (c.expectedGain == 0.0f)
            ASSERT_EQ(s, 0.0f) << "silence is exact";
        else
            ASSERT_NEAR(s, 0.25f * c.expectedGain, 0.25f * c.expectedGain * 1e-4f);
    }
}

// -80 dB is where silence begins: the plain formula would still give 0.0001 there, but the result
// must be exactly 0. At -79 dB the formula still holds, and a silent group anywhere on the way to
// the master silences the voice.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareMixerGroupGain,
    testing::Values(GainCase{"AllAtZero", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f},
                    GainCase{"ChildAtMinus6HalvesTheAmplitude", 0.0f, 0.0f, -6.0206f, 1.0f, 0.5f},
                    GainCase{"NestedGroupsMultiply", 0.0f, -6.0206f, -6.0206f, 1.0f, 0.25f},
                    GainCase{"MasterCountsToo", -6.0206f, -6.0206f, -6.0206f, 1.0f, 0.125f},
                    GainCase{"VolumeTimesGroupGain", 0.0f, 0.0f, -6.0206f, 0.5f, 0.25f},
                    GainCase{"BoostAboveZero", 0.0f, 0.0f, 6.0206f, 1.0f, 2.0f},
                    GainCase{"JustAboveSilenceStillSounds", 0.0f, 0.0f, -79.0f, 1.0f, 1.12201845e-4f},
                    GainCase{"ChildAtMinus80IsSilent", 0.0f, 0.0f, -80.0f, 1.0f, 0.0f},
                    GainCase{"ChildBelowMinus80IsSilent", 0.0f, 0.0f, -86.0206f, 1.0f, 0.0f},
                    GainCase{"ParentAtMinus80SilencesTheChild", 0.0f, -80.0f, 0.0f, 1.0f, 0.0f},
                    GainCase{"MasterAtMinus80SilencesAll", -80.0f, 0.0f, 0.0f, 1.0f, 0.0f}),
    [](const testing::TestParamInfo<GainCase>& info) { return std::string(info.param.name); });

TEST_F(SoftwareMixerTest, SilentAndStoppedVoicesContributeNothing) {
    auto muted = PlayingVoice(mixer, ConstantClip(0.5f, 100));
    muted->SetVolume(0.0f);
    auto stopped = PlayingVoice(mixer, ConstantClip(0.5f, 100));
    stopped->Stop();
    auto paused = PlayingVoice(mixer, ConstantClip(0.5f, 100));
    paused->Pause();
    auto neverPlayed = std::make_shared<AudioVoice>();
    neverPlayed->SetClip(ConstantClip(0.5f, 100));
    // Registered by hand, because the helper would also start it.
    mixer.Register(neverPlayed);

    EXPECT_EQ(Peak(Render(mixer, 64)), 0.0f);
    EXPECT_TRUE(muted->isPlaying()) << "a muted voice still runs through its clip";
    // 64 + 36 = 100 frames, the whole clip. Skipping a muted voice's samples is fine as long as
    // its position still moves.
    Render(mixer, 36);
    EXPECT_FALSE(muted->isPlaying()) << "and ends when it would have been heard to";
}

// Pairs of constant voices: sums beyond the unit range are clamped, sums inside it are not.
TEST_F(SoftwareMixerTest, SumIsClampedToTheUnitRange) {
    struct Case {
        float a, b, expected;
    };
    // The clamp applies to the finished sum: 0.8 + 0.8 = 1.6 becomes 1.0, while 0.9 - 0.5 stays
    // 0.4.
    for (Case c : {Case{0.8f, 0.8f, 1.0f}, Case{-0.9f, -0.9f, -1.0f}, Case{0.3f, 0.4f, 0.7f}, Case{0.9f, -0.5f, 0.4f}}) {
        SoftwareMixer sum;
        // Both voices are held in named variables because the mixer does not keep them alive; a
        // discarded result would drop out before the render.
        auto a = PlayingVoice(sum, ConstantClip(c.a, 100));
        auto b = PlayingVoice(sum, ConstantClip(c.b, 100));
        for (float s : Render(sum, 100)) ASSERT_NEAR(s, c.expected, 1e-6f) << c.a << " + " << c.b;
    }
}

TEST_F(SoftwareMixerTest, RenderOverwritesTheBufferAndZeroesATrailingOddValue) {
    auto voice = PlayingVoice(mixer, ConstantClip(0.25f, 100));
    // Five values are two stereo frames and one left over. The filler of 7 shows whether a sample
    // was added to the buffer or left untouched instead of being overwritten.
    std::vector<float> out(5, 7.0f);
    mixer.Render(out);
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.0f}));
}

TEST_F(SoftwareMixerTest, RenderingInAnyBlockSizesGivesTheSameSamples) {
    // Takes the default output rate, which has to equal the fixture's 44100 for the two outputs to
    // match.
    SoftwareMixer other;
    auto clip = AudioClip::Blip("blip", 300.0f, 900.0f, 0.05f, 0.01f);
    auto a = PlayingVoice(mixer, clip, 1.37f, true);
    auto b = PlayingVoice(other, clip, 1.37f, true);
    std::vector<float> whole = Render(mixer, 5000);
    std::vector<float> pieces;
    // The blocks add up to the 5000 frames rendered in one go above.
    for (int block : {1, 7, 512, 1000, 3480}) {
        std::vector<float> part = Render(other, block);
        pieces.insert(pieces.end(), part.begin(), part.end());
    }
    // Exact equality means the fractional position has to survive from one call to the next;
    // rounding it at a block edge would change the samples that follow.
    EXPECT_EQ(whole, pieces);
    EXPECT_EQ(a->time(), b->time());
}

// A voice registered once runs at its own speed, however often it was registered.
TEST_F(SoftwareMixerTest, RegistrationIsPerMixerAndOnlyOnce) {
    auto voice = PlayingVoice(mixer, ConstantClip(0.1f, 100));
    // The helper has already registered the voice, so this repeat must be accepted without adding
    // a second entry, which would move the voice 100 frames instead of 50.
    mixer.Register(voice);
    EXPECT_EQ(mixer.voiceCount(), 1);
    Render(mixer, 50);
    EXPECT_NEAR(voice->time(), 50.0f / 44100.0f, 1e-7f);

    SoftwareMixer other;
    // A voice belongs to one mixer at a time, since two would both advance the same position. It
    // must be unregistered from the first before it can join another, as happens at the end.
    EXPECT_THROW(other.Register(voice), std::logic_error);
    EXPECT_THROW(other.Register(nullptr), std::invalid_argument);
    // A mixer that does not own the voice reports false and leaves the real registration alone.
    EXPECT_FALSE(other.Unregister(voice));
    EXPECT_TRUE(mixer.IsRegistered(voice));

    EXPECT_TRUE(mixer.Unregister(voice));
    EXPECT_FALSE(mixer.IsRegistered(voice));
    EXPECT_EQ(mixer.voiceCount(), 0);
    Render(mixer, 10);
    EXPECT_NEAR(voice->time(), 50.0f / 44100.0f, 1e-7f) << "an unregistered voice is not moved";
    other.Register(voice);
    EXPECT_TRUE(other.IsRegistered(voice));
}

TEST_F(SoftwareMixerTest, DestroyedMixerReleasesItsVoices) {
    auto voice = std::make_shared<AudioVoice>();
    {
        SoftwareMixer shortLived;
        shortLived.Register(voice);
    }
    // If the destroyed mixer still counted as the owner, this would throw like a registration with
    // a second mixer.
    EXPECT_NO_THROW(mixer.Register(voice));
}

TEST_F(SoftwareMixerTest, VoiceDestroyedWhileRegisteredDropsOut) {
    auto kept = PlayingVoice(mixer, ConstantClip(0.25f, 100));
    auto dropped = PlayingVoice(mixer, ConstantClip(0.5f, 100));
    // A weak pointer can see whether the voice is gone without keeping it alive itself.
    std::weak_ptr<AudioVoice> watch = dropped;
    dropped.reset();
    EXPECT_TRUE(watch.expired()) << "the mixer does not keep a voice alive";
    // The count is already right before any render has had a chance to clear out the expired
    // entry.
    EXPECT_EQ(mixer.voiceCount(), 1);
    std::vector<float> out = Render(mixer, 4);
    // 0.25 is the kept voice alone; with the dropped one it would be 0.75.
    for (float s : out) EXPECT_EQ(s, 0.25f);
    mixer.Advance(10);
    EXPECT_TRUE(kept->isPlaying());
}

TEST(SoftwareMixerRate, RejectsOutputRatesOutsideTheRange) {
    // 7999 and 384001 lie one step outside the limits, and the limits themselves are accepted
    // below.
    for (int rate : {0, -44100, 7999, 384001}) EXPECT_THROW(SoftwareMixer{rate}, std::invalid_argument) << rate;
    EXPECT_NO_THROW(SoftwareMixer{8000});
    EXPECT_NO_THROW(SoftwareMixer{384000});
}

// The audio thread renders while the main thread creates, plays, changes and drops voices and
// moves group levels; run under the sanitizers, this catches a voice freed while in use.
TEST(SoftwareMixerThreads, RenderingWhileTheMainThreadChangesVoicesIsSafe) {
    SoftwareMixer mixer;
    AudioMixer groups;
    auto sfx = groups.AddGroup("SFX", nullptr, "SFX");
    auto clip = AudioClip::Sine("tone", 440.0f, 0.01f);
    // The flag and the counter are the signals between the two threads, so they are atomic.
    std::atomic<bool> done{false};
    std::atomic<int> renders{0};
    // A plain bool is enough: the audio thread alone touches it while running, and the main thread
    // reads it after join.
    bool inRange = true;
    std::thread audio([&] {
        std::vector<float> buffer(256 * 2);
        while (!done.load()) {
            mixer.Render(buffer);
            for (float s : buffer) inRange = inRange && s >= -1.0f && s <= 1.0f;
            renders.fetch_add(1);
        }
    });
    std::vector<std::shared_ptr<AudioVoice>> voices;
    for (int i = 0; i < 2000; ++i) {
        auto voice = std::make_shared<AudioVoice>();
        voice->SetClip(clip);
        voice->SetOutputAudioMixerGroup(sfx);
        voice->SetLoop(i % 3 == 0);
        // Pitches run from 0.5 to 2.0 in steps of 0.25.
        voice->SetPitch(0.5f + static_cast<float>(i % 7) * 0.25f);
        mixer.Register(voice);
        voice->Play();
        voices.push_back(voice);
        // Levels run from 0 down to -89 dB, so the group keeps crossing the -80 dB point of
        // silence during rendering.
        groups.SetFloat("SFX", static_cast<float>(-(i % 90)));
        if (voices.size() > 16) {
            // Voices at an even step are unregistered first; at an odd step the erase below
            // destroys one that is still registered, possibly in the middle of a render.
            if (i % 2 == 0) mixer.Unregister(voices.front());
            voices.erase(voices.begin());
        }
        // Swaps the clip of a voice that has just started: multiples of ten take it away, the
        // other multiples of five set the same clip again.
        if (i % 5 == 0) voices.back()->SetClip(i % 10 == 0 ? nullptr : clip);
    }
    while (renders.load() < 10) std::this_thread::yield();
    // The wait above ensures at least ten buffers were rendered, even if the audio thread got
    // going late.
    done = true;
    audio.join();
    EXPECT_TRUE(inRange);
}

}  // namespace
