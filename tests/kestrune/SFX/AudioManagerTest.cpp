/*
 * Runs the audio manager inside a small simulated world: a test asks for sounds with PlayAudio,
 * steps frames by hand, then inspects the voices, pools, mixer and random generator. Because time
 * moves only with those frames, many checks stand about one frame either side of the expected
 * moment. A voice is in use from PlayAudio until its timed return or a finished fade-out puts it
 * back among the idle voices. The generator is shared state, so tests that predict draws save it,
 * draw ahead and put it back before the call.
 */
#include "kestrune/SFX/Controller/AudioManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "tests/kestrune/SFX/AudioSceneSupport.h"

namespace Kestrune::SFX::Test {
namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Random;

class AudioManagerTest : public AudioScene {
protected:
    void SetUp() override {
        Random::init(1234);
        loop.Step();  // play from inside a running game, where the frame time is known
    }

    std::vector<ClipPtr> oneSecond{Clip("one", 1.0f)};
};

TEST_F(AudioManagerTest, StartUpFillsOnePoolPerGroupAndIgnoresLaterEntriesForAGroup) {
    // Two music and three sfx voices are made up front, five in total. The second music entry asks
    // for 5 but is passed over; had it counted, the totals below would be higher.
    AudioManager& manager = MakeManager({{music, 2, 4}, {music, 5, 5}, {sfx, 3, 3}});
    ASSERT_NE(manager.FindAudioSourcePool(music.get()), nullptr);
    ASSERT_NE(manager.FindAudioSourcePool(sfx.get()), nullptr);
    EXPECT_EQ(manager.FindAudioSourcePool(music.get())->CountInactive(), 2);
    EXPECT_EQ(manager.FindAudioSourcePool(sfx.get())->CountInactive(), 3);
    ASSERT_EQ(manager.AudioSources().size(), 5u);
    for (const auto& voice : manager.AudioSources()) {
        EXPECT_FALSE(voice->isPlaying());
        EXPECT_FALSE(softwareMixer->IsRegistered(voice)) << "an idle voice is not in the mix";
    }
    EXPECT_EQ(manager.AudioSources()[0]->outputAudioMixerGroup(), music);
    EXPECT_EQ(manager.AudioSources()[4]->outputAudioMixerGroup(), sfx);
}

TEST_F(AudioManagerTest, APoolMustKeepAtLeastOneIdleVoice) {
    EXPECT_THROW(MakeManager({{music, 1, 0}}), std::invalid_argument);
}

TEST_F(AudioManagerTest, ASoundPlaysAtOnceThroughItsGroupAndGoesBackAfterItsClip) {
    AudioManager& manager = MakeManager();
    auto voice = manager.PlayAudio(oneSecond, Settings(sfx));
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip(), oneSecond[0]);
    EXPECT_EQ(voice->outputAudioMixerGroup(), sfx);
    EXPECT_EQ(voice->pitch(), 1.0f);
    EXPECT_EQ(voice->volume(), 1.0f);
    EXPECT_FALSE(voice->loop());
    EXPECT_TRUE(softwareMixer->IsRegistered(voice));
    EXPECT_TRUE(manager.IsInUse(voice));
    EXPECT_EQ(manager.FindAudioSourcePool(sfx.get())->CountInactive(), 1) << "one of the two idle voices was taken";

    RunGameSeconds(1.0f - DT);
    EXPECT_TRUE(manager.IsInUse(voice));
    RunGameSeconds(2.0f * DT);
    EXPECT_FALSE(manager.IsInUse(voice));
    EXPECT_EQ(manager.FindAudioSourcePool(sfx.get())->CountInactive(), 2);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->clip(), nullptr);
    EXPECT_FALSE(softwareMixer->IsRegistered(voice));
}

// A one-second clip with a start delay of 0.5 s starts after 0.5 s of game time and is back in its pool
// 1.5 s after the call.
TEST_F(AudioManagerTest, AStartDelayPostponesBothThePlayAndTheReturn) {
    AudioManager& manager = MakeManager();
    auto settings = Settings(sfx);
    settings.DelaySeconds = 0.5f;
    auto voice = manager.PlayAudio(oneSecond, settings);
    EXPECT_FALSE(voice->isPlaying());
    RunGameSeconds(0.5f - DT);
    EXPECT_FALSE(voice->isPlaying());
    RunGameSeconds(2.0f * DT);
    EXPECT_TRUE(voice->isPlaying());
    // The clock stands one frame past the 0.5 s start, so this wait ends one frame short of 1.5 s
    // and the last one ends one frame beyond it.
    RunGameSeconds(1.0f - 2.0f * DT);
    EXPECT_TRUE(manager.IsInUse(voice));
    RunGameSeconds(2.0f * DT);
    EXPECT_FALSE(manager.IsInUse(voice));
}

// Draw order: the pitch (when random), the clip, the random delay (when set), from the shared generator.
TEST_F(AudioManagerTest, DrawsPitchThenClipThenDelayFromTheSharedGenerator) {
    AudioManager& manager = MakeManager();
    std::vector<ClipPtr> clips{Clip("a", 1.0f), Clip("b", 1.0f), Clip("c", 1.0f), Clip("d", 1.0f)};

    struct Case {
        bool randomPitch;
        bool randomDelay;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.randomPitch << ", delay " << c.randomDelay);
        auto settings = Settings(sfx);
        settings.HasRandomPitch = c.randomPitch;
        settings.MinPitch = 0.8f;
        settings.MaxPitch = 1.6f;
        settings.HasRandomDelay = c.randomDelay;
        settings.MinDelay = 0.25f;
        settings.MaxDelay = 0.75f;
        settings.DelaySeconds = 0.5f;

        // The expected draws are made here first, in the manager's order, and the saved state is
        // then put back so that PlayAudio meets the same numbers. Swapping two of these draws
        // would make the predictions differ from what the manager gets.
        const Random::State before = Random::state();
        const float pitch = c.randomPitch ? Random::range(0.8f, 1.6f) : 1.0f;
        const int index = Random::range(0, 4);
        // The random part is added to the fixed delay: with 0.5 s fixed and 0.25 to 0.75 s random,
        // the sound starts between 0.75 and 1.25 s after the call.
        const float delay = 0.5f + (c.randomDelay ? Random::range(0.25f, 0.75f) : 0.0f);
        const Random::State after = Random::state();
        Random::setState(before);

        auto voice = manager.PlayAudio(clips, settings);
        EXPECT_EQ(Random::state(), after);
        EXPECT_EQ(voice->pitch(), pitch);
        EXPECT_EQ(voice->clip(), clips[static_cast<std::size_t>(index)]);
        RunGameSeconds(delay - DT);
        EXPECT_FALSE(voice->isPlaying());
        RunGameSeconds(2.0f * DT);
        EXPECT_TRUE(voice->isPlaying());
        RunGameSeconds(1.0f);
        EXPECT_FALSE(manager.IsInUse(voice));
    }
}

TEST_F(AudioManagerTest, AFixedRandomPitchStillTakesItsDraw) {
    AudioManager& manager = MakeManager();
    auto settings = Settings(sfx);
    settings.HasRandomPitch = true;
    settings.MinPitch = 1.2f;
    settings.MaxPitch = 1.2f;
    const Random::State before = Random::state();
    // A draw moves the generator on by one step even when the range is 1.2 to 1.2 or the list
    // holds a single clip, so two steps are expected.
    Random::next();
    Random::next();
    const Random::State afterTwoDraws = Random::state();
    Random::setState(before);
    auto voice = manager.PlayAudio(oneSecond, settings);
    EXPECT_EQ(voice->pitch(), 1.2f);
    EXPECT_EQ(Random::state(), afterTwoDraws) << "the pitch draw and the clip draw";
}

// The clip length decides the return, whatever the pitch: a faster voice waits idle once it has ended.
TEST_F(AudioManagerTest, TheReturnWaitsForTheClipLengthAtPitchOne) {
    AudioManager& manager = MakeManager();
    auto settings = Settings(sfx);
    settings.HasRandomPitch = true;
    settings.MinPitch = 2.0f;
    settings.MaxPitch = 2.0f;
    // At pitch 2 the one-second clip has played out after 0.5 s, yet the voice stays in use until
    // a full second has passed.
    auto voice = manager.PlayAudio(oneSecond, settings);
    RunGameSeconds(1.0f - DT);
    EXPECT_TRUE(manager.IsInUse(voice));
    RunGameSeconds(2.0f * DT);
    EXPECT_FALSE(manager.IsInUse(voice));
}

TEST_F(AudioManagerTest, AFadeInRisesByFrameTimeAndEndsExactlyAtFullVolume) {
    AudioManager& manager = MakeManager();
    auto settings = Settings(music);
    // Looping turns off the automatic return, so the voice stays in use while its fade is followed
    // frame by frame.
    settings.IsLoop = true;
    settings.HasFadeIn = true;
    auto voice = manager.PlayAudio(oneSecond, settings);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_TRUE(voice->loop());
    // The first step is taken in the frame of the call.
    float expected = DT;
    EXPECT_FLOAT_EQ(voice->volume(), expected);
    int frames = 0;
    while (voice->volume() < 1.0f && frames < 200) {
        loop.Step();
        ++frames;
        expected = std::min(1.0f, expected + DT);
        if (voice->volume() < 1.0f) {
            EXPECT_NEAR(voice->volume(), expected, 1e-5f) << frames;
        }
    }
    EXPECT_EQ(voice->volume(), 1.0f);
    // The call has already taken one step of about 1/60, so some 59 more frames reach full volume;
    // one frame either way allows for rounding in the sum.
    EXPECT_NEAR(frames, 59, 1);
    loop.RunFrames(5);
    EXPECT_EQ(voice->volume(), 1.0f);
    EXPECT_TRUE(manager.IsInUse(voice)) << "a loop is never returned by itself";
    loop.RunFrames(120);
    EXPECT_TRUE(manager.IsInUse(voice));
    EXPECT_TRUE(voice->isPlaying());
}

// A fade-out started at 0.5 lowers the volume by 0.5 × frame time per frame, then restores 0.5 on the
// returned voice; the next sound that takes that voice plays at full volume.
TEST_F(AudioManagerTest, AFadeOutLowersFromItsStartVolumeAndRestoresItOnReturn) {
    // With a single voice in the pool, the sound played after the fade must get the same voice
    // again, which shows whether its volume is set afresh.
    AudioManager& manager = MakeManager({{music, 1, 4}});
    auto settings = Settings(music);
    settings.IsLoop = true;
    auto voice = manager.PlayAudio(oneSecond, settings);
    voice->SetVolume(0.5f);
    manager.StopAudioWithFade(voice);
    float expected = 0.5f - 0.5f * DT;
    EXPECT_FLOAT_EQ(voice->volume(), expected) << "the first step is taken at once";
    int frames = 0;
    while (manager.IsInUse(voice) && frames < 200) {
        // The level is compared before the step, because the step that ends the fade also restores
        // the volume to 0.5, which no longer matches the falling value.
        EXPECT_NEAR(voice->volume(), expected, 1e-5f) << frames;
        loop.Step();
        ++frames;
        expected = std::max(0.0f, expected - 0.5f * DT);
    }
    // Each step takes about 0.5 / 60 from a start of 0.5, so the fade lasts about 60 frames; the
    // start volume cancels out.
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(voice->volume(), 0.5f);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_FALSE(voice->loop());
    EXPECT_EQ(voice->pitch(), 1.0f);

    auto next = manager.PlayAudio(oneSecond, Settings(music));
    EXPECT_EQ(next, voice) << "the one idle voice of the group is reused";
    EXPECT_EQ(next->volume(), 1.0f);
}

TEST_F(AudioManagerTest, ASilentVoiceIsReturnedAtOnce) {
    AudioManager& manager = MakeManager();
    auto settings = Settings(music);
    settings.IsLoop = true;
    auto voice = manager.PlayAudio(oneSecond, settings);
    voice->SetVolume(0.0f);
    // The fade step is the start volume times the frame time, which is 0 here, so no number of
    // steps would lower the volume. The voice goes back within the call instead.
    manager.StopAudioWithFade(voice);
    EXPECT_FALSE(manager.IsInUse(voice));
    EXPECT_EQ(voice->volume(), 0.0f);
}

// Stopping a fade-in halfway: the fade-in ends there and the fade-out starts from where it was.
TEST_F(AudioManagerTest, StoppingDuringAFadeInEndsTheFadeIn) {
    AudioManager& manager = MakeManager();
    auto settings = Settings(music);
    settings.IsLoop = true;
    settings.HasFadeIn = true;
    auto voice = manager.PlayAudio(oneSecond, settings);
    // Together with the step taken in the call, 29 frames make 30 steps of about 1/60, which
    // brings the volume to about 0.5.
    loop.RunFrames(29);
    const float reached = voice->volume();
    EXPECT_NEAR(reached, 0.5f, 1e-4f);
    manager.StopAudioWithFade(voice);
    loop.Step();
    // Two fade-out steps have run, one in the call and one in the frame, so the volume is about
    // 0.5 - DT. A fade-in still running would add DT back in that frame and miss the bound of 0.5
    // - 0.5 × DT.
    EXPECT_LT(voice->volume(), reached - 0.5f * DT) << "no fade-in pushes against the fade-out";
    loop.RunFrames(61);
    EXPECT_FALSE(manager.IsInUse(voice));
}

TEST_F(AudioManagerTest, NothingTimedAdvancesWhileTheGameIsPaused) {
    AudioManager& manager = MakeManager();
    auto delayed = Settings(sfx);
    delayed.DelaySeconds = 0.5f;
    auto fading = Settings(music);
    fading.IsLoop = true;
    fading.HasFadeIn = true;
    auto late = manager.PlayAudio(oneSecond, delayed);
    auto faded = manager.PlayAudio(oneSecond, fading);
    auto shortSound = manager.PlayAudio(oneSecond, Settings(sfx));
    RunGameSeconds(0.25f);
    const float fadeLevel = faded->volume();

    world.SetTimeScale(0.0f);
    // Frames are counted here because game time stands still at scale 0, and RunGameSeconds would
    // never come to its end.
    loop.RunFrames(300);
    EXPECT_FALSE(late->isPlaying());
    EXPECT_EQ(faded->volume(), fadeLevel);
    EXPECT_TRUE(manager.IsInUse(shortSound));

    world.SetTimeScale(1.0f);
    RunGameSeconds(0.25f + 2.0f * DT);
    EXPECT_TRUE(late->isPlaying());
    EXPECT_GT(faded->volume(), fadeLevel);
    RunGameSeconds(0.5f);
    EXPECT_FALSE(manager.IsInUse(shortSound));
}

TEST_F(AudioManagerTest, APoolKeepsAtMostItsIdleLimitAndDestroysTheRest) {
    AudioManager& manager = MakeManager({{sfx, 0, 3}});
    std::vector<AudioManager::AudioSource> voices;
    for (int i = 0; i < 4; ++i) voices.push_back(manager.PlayAudio(oneSecond, Settings(sfx)));
    EXPECT_EQ(manager.AudioSources().size(), 4u) << "voices in use are not limited";
    for (const auto& voice : voices) EXPECT_TRUE(softwareMixer->IsRegistered(voice));
    RunGameSeconds(1.0f + 2.0f * DT);
    EXPECT_EQ(manager.FindAudioSourcePool(sfx.get())->CountInactive(), 3);
    ASSERT_EQ(manager.AudioSources().size(), 3u) << "the fourth voice returned was destroyed";
    EXPECT_EQ(softwareMixer->voiceCount(), 0);
}

TEST_F(AudioManagerTest, AStopRequestForAVoiceAlreadyFadingOrBackInItsPoolChangesNothing) {
    AudioManager& manager = MakeManager({{music, 1, 4}});
    auto settings = Settings(music);
    settings.IsLoop = true;
    auto voice = manager.PlayAudio(oneSecond, settings);
    manager.StopAudioWithFade(voice);
    loop.RunFrames(10);
    const float level = voice->volume();
    // A second fade would take its first step inside this call, so comparing the volume before the
    // next frame is enough to notice it.
    manager.StopAudioWithFade(voice);
    EXPECT_EQ(voice->volume(), level) << "no second fade starts";
    loop.RunFrames(60);
    ASSERT_FALSE(manager.IsInUse(voice));
    EXPECT_EQ(manager.FindAudioSourcePool(music.get())->CountInactive(), 1);

    LogCapture log;
    // The voice is idle now, so the request is turned down with one warning. Were the voice filed
    // in the pool twice, two later sounds could be handed the same one.
    EXPECT_NO_THROW(manager.StopAudioWithFade(voice));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(manager.FindAudioSourcePool(music.get())->CountInactive(), 1) << "returned once";
    EXPECT_NO_THROW(manager.ReturnAudioSourcePool(voice));
    EXPECT_EQ(manager.FindAudioSourcePool(music.get())->CountInactive(), 1);
}

// A stopped sound is returned by its fade-out only: a pending automatic return or a delayed start of
// the old sound must not reach the voice's next owner.
TEST_F(AudioManagerTest, WhatWasPendingForAStoppedSoundNeverReachesTheVoicesNextOwner) {
    AudioManager& manager = MakeManager({{sfx, 0, 4}});
    // The clip is longer than the one-second fade-out, so the fade returns the voice while the
    // automatic return, due two seconds after the call, would still lie ahead.
    std::vector<ClipPtr> twoSeconds{Clip("two", 2.0f)};
    auto oneShot = manager.PlayAudio(twoSeconds, Settings(sfx));
    manager.StopAudioWithFade(oneShot);
    RunGameSeconds(1.0f + 2.0f * DT);
    ASSERT_FALSE(manager.IsInUse(oneShot)) << "the fade-out returned it";
    std::vector<ClipPtr> longClip{Clip("long", 3.0f)};
    auto next = manager.PlayAudio(longClip, Settings(sfx));
    ASSERT_EQ(next, oneShot);
    // This runs from about 1 s to about 2.5 s after the first call, across the 2 s mark where the
    // old return was due, while the 3 s clip still has time left.
    RunGameSeconds(1.5f);
    EXPECT_TRUE(manager.IsInUse(next)) << "the old sound's automatic return was cancelled";
    EXPECT_TRUE(next->isPlaying());

    auto delayedLoop = Settings(sfx);
    // A loop has no automatic return, so the return seen at the end can come from the fade-out
    // alone.
    delayedLoop.IsLoop = true;
    delayedLoop.DelaySeconds = 0.5f;
    auto late = manager.PlayAudio(oneSecond, delayedLoop);
    manager.StopAudioWithFade(late);
    RunGameSeconds(0.75f);
    ASSERT_TRUE(manager.IsInUse(late)) << "still fading out";
    EXPECT_FALSE(late->isPlaying()) << "a sound stopped before its start never starts";
    RunGameSeconds(0.5f);
    EXPECT_FALSE(manager.IsInUse(late));
}

TEST_F(AudioManagerTest, AGroupWithoutAPoolOrAnEmptyClipListPlaysNothing) {
    AudioManager& manager = MakeManager({{music, 1, 4}});
    LogCapture log;
    const Random::State before = Random::state();
    // Both requests fail before a voice is taken or a random number is drawn: sfx has no pool
    // here, and the second list has no clip to choose from.
    EXPECT_EQ(manager.PlayAudio(oneSecond, Settings(sfx)), nullptr);
    EXPECT_EQ(manager.PlayAudio({}, Settings(music)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(Random::state(), before);
    EXPECT_EQ(manager.FindAudioSourcePool(music.get())->CountInactive(), 1);
}

TEST_F(AudioManagerTest, DestroyingTheManagerSilencesEveryVoice) {
    AudioManager& manager = MakeManager();
    auto settings = Settings(music);
    settings.IsLoop = true;
    auto voice = manager.PlayAudio(oneSecond, settings);
    engine::core::Object::Destroy(manager.gameObject());
    loop.Step();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(softwareMixer->voiceCount(), 0);
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItselfAndKeepsNoVoices) {
    AudioManager& first = MakeManager();
    LogCapture log;
    AudioManager& second = MakeManager({{music, 3, 4}}, "Second");
    // The second manager is read before the frame runs, because it may be gone afterwards. Its
    // entry asked for three voices up front, yet it holds none.
    EXPECT_TRUE(second.AudioSources().empty());
    loop.Step();
    EXPECT_EQ(AudioManager::Instance(world), &first);
    EXPECT_EQ(first.AudioSources().size(), 3u);
}

}  // namespace
}  // namespace Kestrune::SFX::Test
