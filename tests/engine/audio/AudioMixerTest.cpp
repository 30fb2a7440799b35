/*
 * Checks the tree of mixer groups: how groups are added and found, how volumes are set in decibels
 * through exposed names, and how those become gains. A group's gain is its own factor times those
 * of its parents up to the master, so tests set a volume on one group and read the effect on
 * another. The decibel formula is tested by itself with a table of values.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using engine::audio::AudioMixer;
using engine::audio::AudioMixerGroup;

namespace {

// Master / Music, Master / SFX / UI, with Music, SFX and UI exposed under their names.
class AudioMixerTest : public testing::Test {
protected:
    AudioMixer mixer;
    // A null parent puts the group right under the master. The last argument is the name under
    // which SetFloat and GetFloat reach its volume.
    std::shared_ptr<AudioMixerGroup> music = mixer.AddGroup("Music", nullptr, "Music");
    std::shared_ptr<AudioMixerGroup> sfx = mixer.AddGroup("SFX", nullptr, "SFX");
    // Takes sfx as its parent, so it must be declared after it.
    std::shared_ptr<AudioMixerGroup> ui = mixer.AddGroup("UI", sfx, "UI");
};

TEST_F(AudioMixerTest, BuildsATreeUnderTheMaster) {
    EXPECT_EQ(mixer.master()->name(), "Master");
    EXPECT_EQ(mixer.master()->parent(), nullptr);
    EXPECT_EQ(music->parent(), mixer.master());
    EXPECT_EQ(ui->parent(), sfx);
    EXPECT_EQ(ui->path(), "Master/SFX/UI");
    // The master counts as a group too, besides the three added ones.
    EXPECT_EQ(mixer.groups().size(), 4u);
    EXPECT_EQ(ui->exposedParameter(), "UI");
    EXPECT_EQ(mixer.master()->exposedParameter(), "");
}

TEST_F(AudioMixerTest, ExposedParametersReadBackWhatWasSet) {
    // Levels below silence are kept as given: the volume screen computes them and may read them back.
    for (float db : {0.0f, -6.0206f, -80.0f, -86.0206f, 12.0f}) {
        ASSERT_TRUE(mixer.SetFloat("UI", db));
        // A value outside the list, so a GetFloat that reports success without writing is noticed.
        float out = 1234.0f;
        ASSERT_TRUE(mixer.GetFloat("UI", out));
        EXPECT_EQ(out, db);
    }
    EXPECT_EQ(ui->volumeDecibels(), 12.0f);
    EXPECT_EQ(sfx->volumeDecibels(), 0.0f) << "only the named group changes";
}

TEST_F(AudioMixerTest, UnknownNamesAndNaNChangeNothing) {
    float out = 5.0f;
    EXPECT_FALSE(mixer.GetFloat("Voice", out));
    // A failed read leaves the caller's variable as it was.
    EXPECT_EQ(out, 5.0f);
    EXPECT_FALSE(mixer.SetFloat("Voice", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("Master", out)) << "the master is not exposed unless asked";
    EXPECT_FALSE(mixer.GetFloat("ui", out)) << "names are case sensitive";

    ASSERT_TRUE(mixer.SetFloat("Music", -3.0f));
    EXPECT_FALSE(mixer.SetFloat("Music", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(mixer.GetFloat("Music", out));
    // The refused NaN has not replaced the earlier level.
    EXPECT_EQ(out, -3.0f);
}

TEST_F(AudioMixerTest, ExposingTheMasterVolume) {
    mixer.ExposeVolume(mixer.master(), "MasterVolume");
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    // The UI and SFX groups are at 0 dB, so the half comes from the master alone, two levels up.
    EXPECT_NEAR(ui->gain(), 0.5f, 1e-4f);
}

TEST_F(AudioMixerTest, GroupGainMultipliesUpTheTree) {
    mixer.SetFloat("SFX", -6.0206f);
    mixer.SetFloat("UI", -6.0206f);
    // -6.0206 dB is a factor of 0.5, so UI under SFX gets 0.5 * 0.5 = 0.25, while its local gain
    // leaves the parent out.
    EXPECT_NEAR(sfx->gain(), 0.5f, 1e-4f);
    EXPECT_NEAR(ui->gain(), 0.25f, 1e-4f);
    EXPECT_NEAR(ui->localGain(), 0.5f, 1e-4f);
    EXPECT_EQ(music->gain(), 1.0f);
    mixer.SetFloat("SFX", -80.0f);
    // At -80 dB the parent's factor is exactly 0, which silences UI whatever its own level.
    EXPECT_EQ(ui->gain(), 0.0f);
}

TEST_F(AudioMixerTest, FindsGroupsByNameAndPathTail) {
    EXPECT_EQ(mixer.FindGroup("UI"), ui);
    EXPECT_EQ(mixer.FindGroup("Master"), mixer.master());
    EXPECT_EQ(mixer.FindGroup("Nope"), nullptr);

    // Group names may repeat under different parents. This one is not exposed, so it does not
    // clash with the exposed name UI.
    auto menuUi = mixer.AddGroup("UI", music);
    EXPECT_EQ(mixer.FindGroup("UI"), ui) << "the first of the same name";
    // Matches come in the order the groups were added. A longer path picks one out by its parents,
    // compared from the end of the group's path.
    EXPECT_EQ(mixer.FindMatchingGroups("UI"), (std::vector{ui, menuUi}));
    EXPECT_EQ(mixer.FindMatchingGroups("SFX/UI"), (std::vector{ui}));
    EXPECT_EQ(mixer.FindMatchingGroups("Master/Music/UI"), (std::vector{menuUi}));
    EXPECT_TRUE(mixer.FindMatchingGroups("I").empty()) << "only whole names match";
    EXPECT_TRUE(mixer.FindMatchingGroups("").empty());
    // Only the master's own path ends in Master; the groups below it merely begin with it.
    EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 1u);
}

TEST_F(AudioMixerTest, RejectsBrokenWiring) {
    AudioMixer other;
    auto foreign = other.AddGroup("Foreign");
    EXPECT_THROW(mixer.AddGroup("Child", foreign), std::invalid_argument);
    EXPECT_THROW(mixer.ExposeVolume(foreign, "Foreign"), std::invalid_argument);
    // Exposed names must be unique within a mixer, and the check comes before the group is added,
    // as the count below shows.
    EXPECT_THROW(mixer.AddGroup("Again", nullptr, "UI"), std::invalid_argument);
    EXPECT_THROW(mixer.ExposeVolume(music, "Music2"), std::invalid_argument) << "already exposed";
    EXPECT_THROW(mixer.ExposeVolume(mixer.master(), ""), std::invalid_argument);
    EXPECT_EQ(mixer.groups().size(), 4u) << "a refused group is not added";
    EXPECT_FALSE(mixer.Owns(foreign));
    EXPECT_FALSE(mixer.Owns(nullptr));
}

struct DecibelCase {
    float decibels;
    float gain;
    friend void PrintTo(const DecibelCase& c, std::ostream* os) { *os << c.decibels << " dB"; }
};

class DecibelsToGain : public testing::TestWithParam<DecibelCase> {};

// Silence must be exactly 0; other gains may be off by a hundred-thousandth of their own size, so
// that tiny ones are checked as strictly as large ones.
TEST_P(DecibelsToGain, FollowsTenToTheTwentiethSilentFromMinus80) {
    float gain = AudioMixerGroup::DecibelsToGain(GetParam().decibels);
    if (GetParam().gain == 0.0f)
        EXPECT_EQ(gain, 0.0f);
    else
        EXPECT_NEAR(gain, GetParam().gain, GetParam().gain * 1e-5f);
}

// The gain is 10^(dB / 20), so -20 gives 0.1. The rows at -79.9 and -80 stand on both sides of the
// cut to silence, where the formula alone would still give 0.0001. NaN counts as silence, and
// levels above MAX_DECIBELS, even infinity, stay at a gain of 10.
INSTANTIATE_TEST_SUITE_P(
    Values, DecibelsToGain,
    testing::Values(DecibelCase{0.0f, 1.0f}, DecibelCase{-20.0f, 0.1f}, DecibelCase{-6.0206f, 0.5f},
                    DecibelCase{6.0206f, 2.0f}, DecibelCase{-79.9f, 1.01158e-4f}, DecibelCase{-80.0f, 0.0f},
                    DecibelCase{-200.0f, 0.0f}, DecibelCase{-std::numeric_limits<float>::infinity(), 0.0f},
                    DecibelCase{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                    DecibelCase{AudioMixerGroup::MAX_DECIBELS, 10.0f}, DecibelCase{400.0f, 10.0f},
                    DecibelCase{std::numeric_limits<float>::infinity(), 10.0f}));

}  // namespace
