/*
 * Checks the two components that turn events into sounds: a button click, and the enabling,
 * triggering and stopping of a particle effect. Each builds a request from its own fields and
 * passes it to the world's audio manager, so the tests raise the events directly and then count or
 * inspect the voices in use. The particle component also keeps hold of the voice it started, which
 * lets it fade a loop out when it is disabled or played again. Without a manager both stay silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "kestrune/SFX/Components/SoundButton.h"
#include "kestrune/SFX/Components/SoundParticleSystem.h"
#include "tests/kestrune/SFX/AudioSceneSupport.h"

namespace Kestrune::SFX::Test {
namespace {

using Components::SoundButton;
using Components::SoundParticleSystem;
using engine::core::LogCapture;
using engine::core::LogLevel;

class SoundComponentsTest : public AudioScene {
protected:
    std::vector<ClipPtr> clicks{Clip("click a", 0.1f), Clip("click b", 0.1f), Clip("click c", 0.1f)};
    std::vector<ClipPtr> hum{Clip("hum", 0.5f)};

    void SetUp() override {
        engine::core::Random::init(99);
        loop.Step();
    }

    // Voices of `manager` now out of their pools.
    static int InUse(const AudioManager& manager) {
        int count = 0;
        for (const auto& voice : manager.AudioSources()) count += manager.IsInUse(voice) ? 1 : 0;
        return count;
    }

    SoundButton& MakeButton() {
        engine::core::GameObject& object = world.CreateGameObject("Play Button");
        // The object stays inactive until the Button and the sound fields are in place, because
        // the sound component looks for its Button as it wakes.
        object.SetActive(false);
        object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Button>();
        auto& sound = object.AddComponent<SoundButton>();
        sound.clickSound = clicks;
        sound.audioMixerGroup = sfx;
        object.SetActive(true);
        return sound;
    }

    // A particle effect with its sound, woken with `configure`'s settings; left inactive.
    SoundParticleSystem& MakeEffect(const std::function<void(SoundParticleSystem&)>& configure) {
        engine::core::GameObject& object = world.CreateGameObject("Spark");
        object.SetActive(false);
        auto& particles = object.AddComponent<engine::particles::ParticleSystem>();
        // Activating the object must not start the particles by itself, so that play and stop
        // happen just where a test asks for them.
        particles.main.playOnAwake = false;
        auto& sound = object.AddComponent<SoundParticleSystem>();
        sound.mixer = sfx;
        sound.soundList = hum;
        // This runs after the shared group and clips are set, so a test can override them, and
        // before the object is activated, so the settings are there for the first enable.
        configure(sound);
        return sound;
    }

    static engine::ui::Button& ButtonOf(SoundButton& sound) { return *sound.GetComponent<engine::ui::Button>(); }
    static engine::particles::ParticleSystem& ParticlesOf(SoundParticleSystem& sound) {
        return *sound.GetComponent<engine::particles::ParticleSystem>();
    }
};

TEST_F(SoundComponentsTest, AClickPlaysOneRandomClickThroughTheButtonsGroupAtPitchOne) {
    AudioManager& manager = MakeManager();
    SoundButton& sound = MakeButton();
    // The click's clip is predicted by drawing ahead and then putting the state back. The pitch is
    // fixed and takes no draw, so the clip choice is the first number the click uses.
    const engine::core::Random::State before = engine::core::Random::state();
    const int index = engine::core::Random::range(0, 3);
    engine::core::Random::setState(before);

    ButtonOf(sound).onClick.Invoke();
    ASSERT_EQ(InUse(manager), 1);
    AudioManager::AudioSource voice;
    for (const auto& v : manager.AudioSources())
        if (manager.IsInUse(v)) voice = v;
    EXPECT_EQ(voice->clip(), clicks[static_cast<std::size_t>(index)]);
    EXPECT_EQ(voice->outputAudioMixerGroup(), sfx);
    EXPECT_EQ(voice->pitch(), 1.0f);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FALSE(voice->loop());
}

TEST_F(SoundComponentsTest, AButtonMadeBeforeTheManagerClicksOnceTheManagerIsThere) {
    // The button wakes while no manager exists, so a lookup made just once at that moment would
    // leave it silent for good. The second click has to find the manager made in between.
    SoundButton& sound = MakeButton();
    LogCapture log;
    ButtonOf(sound).onClick.Invoke();
    EXPECT_TRUE(log.entries().empty()) << "no manager yet: silent, and no error on every click";
    AudioManager& manager = MakeManager();
    ButtonOf(sound).onClick.Invoke();
    EXPECT_EQ(InUse(manager), 1);
}

TEST_F(SoundComponentsTest, ASoundButtonWithoutAButtonSaysSoAndStaysSilent) {
    AudioManager& manager = MakeManager();
    LogCapture log;
    engine::core::GameObject& object = world.CreateGameObject("Label");
    // The object is already active, so the component wakes inside this call and the error is
    // logged by the time it returns.
    auto& sound = object.AddComponent<SoundButton>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Button component not found in Label"));
    EXPECT_FALSE(sound.button);
    EXPECT_EQ(InUse(manager), 0);
}

TEST_F(SoundComponentsTest, AnEffectSoundsOnTheEventsItIsSetFor) {
    AudioManager& manager = MakeManager({{sfx, 0, 8}});
    struct Case {
        bool onEnable, onTrigger, onStop;
        int expected;  // sounds after enable, trigger and stop
    };
    // No frame runs between the three events and the count, so no sound can have ended yet and the
    // expected number equals the number of switches that are on.
    for (const Case c : {Case{true, false, false, 1}, Case{false, true, false, 1}, Case{false, false, true, 1},
                         Case{true, true, true, 3}, Case{false, false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.onEnable << c.onTrigger << c.onStop);
        SoundParticleSystem& sound = MakeEffect([&](SoundParticleSystem& s) {
            s.playOnEnable = c.onEnable;
            s.playOnTrigger = c.onTrigger;
            s.playOnStop = c.onStop;
        });
        sound.gameObject().SetActive(true);
        ParticlesOf(sound).OnTrigger.Invoke();
        // Play comes first so that Stop has a running system to end.
        ParticlesOf(sound).Play();
        ParticlesOf(sound).Stop(true);
        EXPECT_EQ(InUse(manager), c.expected);
        engine::core::Object::Destroy(sound.gameObject());
        // The hum lasts 0.5 s and goes on after its effect is destroyed, so this wait empties the
        // count before the next case.
        RunGameSeconds(0.5f + 2.0f * DT);
        EXPECT_EQ(InUse(manager), 0);
    }
}

TEST_F(SoundComponentsTest, TheEffectCopiesItsPlaySettings) {
    AudioManager& manager = MakeManager({{sfx, 0, 8}});
    SoundParticleSystem& sound = MakeEffect([](SoundParticleSystem& s) {
        s.playOnEnable = true;
        s.playDelaySeconds = 0.25f;
        s.hasRandomPitch = true;
        // Equal limits make the random pitch predictable: whatever is drawn, the result is 1.5.
        s.minPitch = 1.5f;
        s.maxPitch = 1.5f;
    });
    sound.gameObject().SetActive(true);
    ASSERT_TRUE(sound.audioSource);
    EXPECT_EQ(sound.audioSource->pitch(), 1.5f);
    EXPECT_FALSE(sound.audioSource->isPlaying());
    RunGameSeconds(0.25f + 2.0f * DT);
    EXPECT_TRUE(sound.audioSource->isPlaying());
    EXPECT_TRUE(manager.IsInUse(sound.audioSource));
}

TEST_F(SoundComponentsTest, DisablingLetsAShortSoundEndButFadesALoopOut) {
    AudioManager& manager = MakeManager({{sfx, 0, 8}});
    SoundParticleSystem& shortSound = MakeEffect([](SoundParticleSystem& s) { s.playOnEnable = true; });
    shortSound.gameObject().SetActive(true);
    auto shortVoice = shortSound.audioSource;
    shortSound.gameObject().SetActive(false);
    EXPECT_EQ(shortVoice->volume(), 1.0f);
    EXPECT_TRUE(shortVoice->isPlaying()) << "plays to its end";

    SoundParticleSystem& looping = MakeEffect([](SoundParticleSystem& s) {
        s.playOnEnable = true;
        s.isLoop = true;
    });
    looping.gameObject().SetActive(true);
    auto loopVoice = looping.audioSource;
    ASSERT_TRUE(loopVoice->loop());
    looping.gameObject().SetActive(false);
    EXPECT_EQ(looping.audioSource, nullptr) << "the voice is no longer this effect's";
    // The fade takes its first step as the effect is disabled, so the volume is already below 1
    // with no frame run.
    EXPECT_LT(loopVoice->volume(), 1.0f);
    RunGameSeconds(0.5f);
    EXPECT_TRUE(manager.IsInUse(loopVoice));
    // Half of the one-second fade has passed, which leaves about 0.5. The margin of two frames
    // covers the step taken at once and the rounding to whole frames.
    EXPECT_NEAR(loopVoice->volume(), 0.5f, 2.0f * DT);
    RunGameSeconds(0.5f + 2.0f * DT);
    EXPECT_FALSE(manager.IsInUse(loopVoice));
    EXPECT_FALSE(manager.IsInUse(shortVoice));
}

// Each play of a looping effect sound stops the loop it started before, and the voice it lets go of is
// returned once however often the effect is switched on and off.
TEST_F(SoundComponentsTest, ALoopingEffectNeverOrphansALoopNorReturnsAVoiceTwice) {
    AudioManager& manager = MakeManager({{sfx, 0, 8}});
    SoundParticleSystem& sound = MakeEffect([](SoundParticleSystem& s) {
        s.playOnEnable = true;
        s.playOnTrigger = true;
        s.isLoop = true;
    });
    sound.gameObject().SetActive(true);
    auto first = sound.audioSource;
    // The trigger starts a second loop while the first one is still fading out and in use, so the
    // two cannot share a voice.
    ParticlesOf(sound).OnTrigger.Invoke();
    auto second = sound.audioSource;
    EXPECT_NE(first, second);
    RunGameSeconds(1.0f + 2.0f * DT);
    EXPECT_FALSE(manager.IsInUse(first)) << "the earlier loop faded out";
    EXPECT_TRUE(manager.IsInUse(second));

    LogCapture log;
    // Switching off and on every 0.25 s is faster than the one-second fade, so several old loops
    // fade at the same time while a new one plays.
    for (int i = 0; i < 3; ++i) {
        sound.gameObject().SetActive(false);
        sound.gameObject().SetActive(true);
        RunGameSeconds(0.25f);
    }
    sound.gameObject().SetActive(false);
    RunGameSeconds(1.0f + 2.0f * DT);
    EXPECT_EQ(InUse(manager), 0) << "every loop it started has ended";
    // The manager warns when asked to stop a voice that is already idle, so a count of 0 means the
    // effect did not hold on to a voice it had let go.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no voice was stopped after it had gone back";
    // Idle voices and existing voices must match in number: a voice returned twice would make the
    // idle count too high, and one never returned would make it too low.
    EXPECT_EQ(manager.FindAudioSourcePool(sfx.get())->CountInactive(), static_cast<int>(manager.AudioSources().size()));
}

TEST_F(SoundComponentsTest, AnEffectMadeBeforeTheManagerSoundsOnceTheManagerIsThere) {
    SoundParticleSystem& sound = MakeEffect([](SoundParticleSystem& s) { s.playOnTrigger = true; });
    sound.gameObject().SetActive(true);
    LogCapture log;
    ParticlesOf(sound).OnTrigger.Invoke();
    EXPECT_FALSE(sound.audioSource);
    EXPECT_TRUE(log.entries().empty());
    AudioManager& manager = MakeManager();
    ParticlesOf(sound).OnTrigger.Invoke();
    ASSERT_TRUE(sound.audioSource);
    EXPECT_TRUE(manager.IsInUse(sound.audioSource));
}

TEST_F(SoundComponentsTest, ADebuggingEffectLogsTheNameOfEachEvent) {
    MakeManager();
    SoundParticleSystem& sound = MakeEffect([](SoundParticleSystem& s) { s.isDebugging = true; });
    LogCapture log;
    sound.gameObject().SetActive(true);
    ParticlesOf(sound).OnTrigger.Invoke();
    ParticlesOf(sound).Play();
    ParticlesOf(sound).Stop(true);
    // Exactly three entries also means that Play, called between the trigger and the stop, logs
    // nothing.
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "OnEnable"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "OnParticleTrigger"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "OnParticleSystemStopped"));

    SoundParticleSystem& quiet = MakeEffect([](SoundParticleSystem&) {});
    // The first effect's entries are cleared so that whatever is found below comes from the quiet
    // one.
    log.Clear();
    quiet.gameObject().SetActive(true);
    ParticlesOf(quiet).OnTrigger.Invoke();
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace Kestrune::SFX::Test
