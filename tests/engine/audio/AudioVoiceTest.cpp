/*
 * Checks a voice's playback state: playing, paused or stopped, its place in the clip, and the
 * limits on volume and pitch. The fixture hands out a voice that is already playing, and tests
 * move it through the mixer, since a voice does not advance by itself. Advance moves time without
 * producing samples, while Render also shows what is heard. Positions are read back in clip
 * seconds, so a test can compare elapsed output time with the place reached.
 */
#include "engine/audio/AudioVoice.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/LogCapture.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::audio::AudioClip;
using engine::audio::AudioVoice;
using engine::audio::SoftwareMixer;
using engine::core::LogCapture;
using engine::core::LogLevel;
using namespace audio_test;

namespace {

// NaN fails ordered comparisons, so a clamp built only from less-than and greater-than tests could
// let it through.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A registered voice on a one-second clip of constant 0.5.
class AudioVoiceTest : public testing::Test {
protected:
    // Must stay above voice: members are initialised in declaration order, and the voice's
    // initialiser uses the mixer.
    SoftwareMixer mixer{44100};
    std::shared_ptr<AudioVoice> voice = PlayingVoice(mixer, ConstantClip(0.5f, 44100));

    // Rounds to the nearest output frame, so 0.25 s becomes 11025 frames and a float just below a
    // whole count does not lose one.
    void Seconds(float s) { mixer.Advance(static_cast<std::int64_t>(std::lround(s * 44100.0f))); }
};

TEST_F(AudioVoiceTest, StartsWithDefaultsOfAFreshSource) {
    AudioVoice fresh;
    EXPECT_EQ(fresh.clip(), nullptr);
    EXPECT_EQ(fresh.volume(), 1.0f);
    EXPECT_EQ(fresh.pitch(), 1.0f);
    EXPECT_FALSE(fresh.loop());
    EXPECT_FALSE(fresh.isPlaying());
    EXPECT_EQ(fresh.outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(fresh.time(), 0.0f);
}

TEST(AudioVoicePlay, WithoutAClipWarnsAndStaysSilent) {
    LogCapture log;
    AudioVoice voice;
    voice.Play();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot play a voice without a clip"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioVoiceTest, PlayRestartsFromTheBeginning) {
    Seconds(0.25f);
    EXPECT_NEAR(voice->time(), 0.25f, 1e-6f);
    voice->Play();
    EXPECT_EQ(voice->time(), 0.0f);
    EXPECT_TRUE(voice->isPlaying());
}

TEST_F(AudioVoiceTest, TimeCountsClipSecondsSoPitchRunsItFaster) {
    voice->SetPitch(2.0f);
    Seconds(0.25f);
    // 11025 output frames at two clip frames each make 22050 clip frames, which is 0.5 s of the
    // clip.
    EXPECT_NEAR(voice->time(), 0.5f, 1e-6f);
}

TEST_F(AudioVoiceTest, StopRewindsAndSilences) {
    Seconds(0.25f);
    voice->Stop();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0.0f);
    EXPECT_EQ(Peak(Render(mixer, 16)), 0.0f);
}

TEST_F(AudioVoiceTest, PauseHoldsThePlaceUntilUnPause) {
    Seconds(0.25f);
    voice->Pause();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(voice->isPaused());
    // A tenth of a second is rendered while paused; a voice that still moved would be at 0.35 s
    // below.
    EXPECT_EQ(Peak(Render(mixer, 4410)), 0.0f);
    EXPECT_NEAR(voice->time(), 0.25f, 1e-6f);

    voice->UnPause();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(Peak(Render(mixer, 16)), 0.5f);
    // 11025 + 16 + 33075 = 44116 frames, past the clip's 44100, so the voice ends here.
    Seconds(0.75f);
    EXPECT_FALSE(voice->isPlaying()) << "the paused time did not count";

    voice->Pause();
    EXPECT_FALSE(voice->isPaused()) << "a stopped voice cannot be paused";
    voice->UnPause();
    EXPECT_FALSE(voice->isPlaying()) << "nor resumed";
}

TEST_F(AudioVoiceTest, PlayWhilePausedRestarts) {
    Seconds(0.5f);
    voice->Pause();
    voice->Play();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0.0f);
}

TEST_F(AudioVoiceTest, NewClipStopsTheVoice) {
    Seconds(0.5f);
    voice->SetClip(ConstantClip(0.25f, 100));
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0.0f);
    // Without a clip there is no sample rate to turn a position into seconds, yet time() must
    // still give 0.
    voice->SetClip(nullptr);
    EXPECT_EQ(voice->clip(), nullptr);
    EXPECT_EQ(voice->time(), 0.0f);
}

TEST_F(AudioVoiceTest, PitchZeroHoldsThePlaceInSilence) {
    Seconds(0.25f);
    voice->SetPitch(0.0f);
    EXPECT_EQ(Peak(Render(mixer, 44100)), 0.0f);
    // With the second rendered above this makes six seconds, far more than the clip lasts, so only
    // a step of zero keeps the voice playing.
    mixer.Advance(44100 * 5);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_NEAR(voice->time(), 0.25f, 1e-6f);
}

TEST_F(AudioVoiceTest, SetTimeMovesWithinTheClip) {
    voice->SetTime(0.75f);
    EXPECT_NEAR(voice->time(), 0.75f, 1e-6f);
    Seconds(0.25f);
    EXPECT_FALSE(voice->isPlaying());

    voice->Play();
    voice->SetTime(-3.0f);
    EXPECT_EQ(voice->time(), 0.0f);
    // Negative and NaN times both go to the start, while a time past the end goes to the clip's
    // length, here 1.0.
    voice->SetTime(NaN);
    EXPECT_EQ(voice->time(), 0.0f);
    voice->SetTime(9.0f);
    EXPECT_NEAR(voice->time(), 1.0f, 1e-6f);
    Render(mixer, 1);
    EXPECT_FALSE(voice->isPlaying()) << "a non-looping voice set to its end ends";
}

TEST_F(AudioVoiceTest, EmptyClipEndsAtOnceEvenWhenLooping) {
    voice->SetClip(ConstantClip(0.5f, 0));
    // A loop over zero frames has no place to wrap to, so the end must win over the loop flag the
    // first time the mixer reaches the voice.
    voice->SetLoop(true);
    voice->Play();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(Peak(Render(mixer, 8)), 0.0f);
    EXPECT_FALSE(voice->isPlaying());
}

struct ClampCase {
    float given;
    float volume;
    float pitch;
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.given; }
};

class AudioVoiceClamping : public testing::TestWithParam<ClampCase> {};

TEST_P(AudioVoiceClamping, KeepsVolumeInTheUnitRangeAndPitchNotNegative) {
    AudioVoice voice;
    voice.SetVolume(GetParam().given);
    voice.SetPitch(GetParam().given);
    EXPECT_EQ(voice.volume(), GetParam().volume);
    EXPECT_EQ(voice.pitch(), GetParam().pitch);
}

// One input goes to both setters: 1.2 is cut to 1.0 as a volume but kept as a pitch, and 100
// reaches both upper limits.
INSTANTIATE_TEST_SUITE_P(Values, AudioVoiceClamping,
                         testing::Values(ClampCase{0.5f, 0.5f, 0.5f}, ClampCase{1.2f, 1.0f, 1.2f},
                                         ClampCase{-1.0f, 0.0f, 0.0f}, ClampCase{NaN, 0.0f, 0.0f},
                                         ClampCase{100.0f, 1.0f, AudioVoice::MAX_PITCH}));

}  // namespace
