/*
 * Checks how the settings screen ties sliders, stored values and mixer levels together. On its
 * first frame the screen gives each slider its stored value or, failing that, its default; a
 * change of the slider then stores the raw value and sets the group's level in decibels. A slider
 * that does not move causes neither, so the scene values chosen here decide what happens at the
 * start. Each test has its own temporary settings file.
 */
#include "kestrune/SFX/Controller/AudioSettingsScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/kestrune/SFX/AudioSceneSupport.h"

namespace Kestrune::SFX::Test {
namespace {

using Controller::AudioSettingsScreen;
using Model::VolumeConfig;

// These tests use audioMixer and its groups, not the mixer of the base scene. The member order
// matters: file is built from folder, and both groups from audioMixer.
class AudioSettingsScreenTest : public AudioScene {
protected:
    engine::platform::test::TempFolder folder;
    std::filesystem::path file = folder / "settings.db";
    std::shared_ptr<engine::audio::AudioMixer> audioMixer = std::make_shared<engine::audio::AudioMixer>();
    std::shared_ptr<engine::audio::AudioMixerGroup> musicGroup = audioMixer->AddGroup("Music", nullptr, "Music");
    std::shared_ptr<engine::audio::AudioMixerGroup> sfxGroup = audioMixer->AddGroup("SFX", nullptr, "SFX");

    engine::ui::Slider& MakeSlider(const std::string& name, float sceneValue) {
        engine::core::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<engine::ui::RectTransform>();
        auto& slider = object.AddComponent<engine::ui::Slider>();
        // The value is placed without a change event, as if it had been saved in the scene, so
        // nothing can react to it before the screen starts.
        slider.SetValueWithoutNotify(sceneValue);
        return slider;
    }

    // A settings screen over `settings`, reading and writing the stored settings file; it starts with
    // the next frame, as a scene component would.
    AudioSettingsScreen& MakeScreen(std::vector<VolumeConfig> settings, std::shared_ptr<engine::platform::StoredSettings> stored) {
        auto& screen = world.CreateGameObject("Settings").AddComponent<AudioSettingsScreen>();
        screen.audioMixer = audioMixer;
        screen.volumeSettings = std::move(settings);
        screen.storedSettings = std::move(stored);
        // The fields must be filled in before this frame, because the screen reads them when it
        // starts.
        loop.Step();
        return screen;
    }

    std::shared_ptr<engine::platform::StoredSettings> OpenSettings() const {
        return std::make_shared<engine::platform::StoredSettings>(file);
    }

    float Level(const std::string& parameter) const {
        float level = 123.0f;
        EXPECT_TRUE(audioMixer->GetFloat(parameter, level));
        return level;
    }
};

TEST_F(AudioSettingsScreenTest, SliderValuesBecomeDecibels) {
    struct Case {
        float volume, reductionFactor, decibels;
    };
    // The volume is held between 0.0001 and 1 before the factor is applied, then turned into 20 ×
    // log10. So 2 gives 0 dB, and 0 with factor 0.5 gives 20 × log10(0.00005), about -86.02, which
    // lies below the -80 of the floor alone.
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f},       {0.1f, 1.0f, -20.0f},      {0.0001f, 1.0f, -80.0f}, {0.0f, 1.0f, -80.0f},
        {-3.0f, 1.0f, -80.0f},    {2.0f, 1.0f, 0.0f},        {1.0f, 0.5f, -6.0206f},  {0.0f, 0.5f, -86.0206f},
        {0.5f, 0.5f, -12.0412f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioSettingsScreen::VolumeToDecibels(c.volume, c.reductionFactor), c.decibels, 1e-3f)
            << c.volume << " × " << c.reductionFactor;
}

// First start: each slider shows its default, and the mixer gets the default's level where that
// moved the slider from its scene value.
TEST_F(AudioSettingsScreenTest, FirstStartShowsTheDefaultsAndAppliesTheOnesThatMovedTheSlider) {
    auto& musicSlider = MakeSlider("Music Slider", 1.0f);
    auto& sfxSlider = MakeSlider("SFX Slider", 0.8f);
    // No slider value can give 7 dB here, since volume times factor is at most 1, so finding 7
    // later shows that the level was left alone.
    audioMixer->SetFloat("SFX", 7.0f);
    auto stored = OpenSettings();
    MakeScreen({{musicGroup, &musicSlider, 0.6f, 0.5f}, {sfxGroup, &sfxSlider, 0.8f, 1.0f}}, stored);

    EXPECT_EQ(musicSlider.value(), 0.6f);
    EXPECT_FLOAT_EQ(Level("Music"), 20.0f * std::log10(0.6f * 0.5f));
    EXPECT_EQ(stored->GetFloat("Music", -1.0f), 0.6f);
    EXPECT_EQ(sfxSlider.value(), 0.8f);
    EXPECT_EQ(Level("SFX"), 7.0f) << "the slider did not change, so the mixer was not touched";
    EXPECT_FALSE(stored->HasKey("SFX"));
}

TEST_F(AudioSettingsScreenTest, MovingASliderStoresItsValueAndSetsTheLevel) {
    auto& musicSlider = MakeSlider("Music Slider", 1.0f);
    auto& sfxSlider = MakeSlider("SFX Slider", 1.0f);
    auto stored = OpenSettings();
    MakeScreen({{musicGroup, &musicSlider, 1.0f, 1.0f}, {sfxGroup, &sfxSlider, 1.0f, 0.5f}}, stored);

    musicSlider.SetValue(0.0f);
    EXPECT_EQ(stored->GetFloat("Music", -1.0f), 0.0f) << "the raw slider value is stored, not the level";
    EXPECT_FLOAT_EQ(Level("Music"), -80.0f);
    sfxSlider.SetValue(0.0f);
    EXPECT_FLOAT_EQ(Level("SFX"), 20.0f * std::log10(0.0001f * 0.5f));
    musicSlider.SetValue(0.1f);
    EXPECT_FLOAT_EQ(Level("Music"), -20.0f);
    EXPECT_EQ(stored->GetFloat("Music", -1.0f), 0.1f);
}

TEST_F(AudioSettingsScreenTest, AValueStoredByAnEarlierRunIsShownAndAppliedOnTheNextStart) {
    {
        auto& slider = MakeSlider("Music Slider", 1.0f);
        auto stored = OpenSettings();
        auto& screen = MakeScreen({{musicGroup, &slider, 1.0f, 1.0f}}, stored);
        slider.SetValue(0.25f);
        engine::core::Object::Destroy(screen.gameObject());
        loop.Step();
    }
    // Setting the level back to 0 dB makes sure that the roughly -12.04 dB expected below comes
    // from the second start and is not left over from the first.
    audioMixer->SetFloat("Music", 0.0f);
    auto& slider = MakeSlider("Music Slider Again", 1.0f);
    MakeScreen({{musicGroup, &slider, 1.0f, 1.0f}}, OpenSettings());
    EXPECT_EQ(slider.value(), 0.25f);
    EXPECT_FLOAT_EQ(Level("Music"), 20.0f * std::log10(0.25f));
}

TEST_F(AudioSettingsScreenTest, AnEntryWithoutASliderIsSkippedSilently) {
    auto& slider = MakeSlider("SFX Slider", 1.0f);
    engine::core::LogCapture log;
    // Had the entry without a slider been applied, its default of 0.3 would have moved the Music
    // level away from 0 dB. The entry after it must still be handled.
    MakeScreen({{musicGroup, nullptr, 0.3f, 1.0f}, {sfxGroup, &slider, 0.5f, 1.0f}}, OpenSettings());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(Level("Music"), 0.0f);
    EXPECT_EQ(slider.value(), 0.5f);
}

}  // namespace
}  // namespace Kestrune::SFX::Test
