/*
 * Checks how an audio asset in JSON becomes mixer groups, generated clips and the list of sounds
 * the game uses. One part loads the shipped asset, once for the suite, and measures its levels,
 * lengths and sample steps, then plays it through the audio manager. The other part starts from a
 * small valid asset built in code, writes it to a temporary file, with or without a change, and
 * loads it back. Unchanged, it must give the exact settings and samples; with one field broken, it
 * must fail with the exact message for that field.
 */
#include "app/content/AudioAsset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "app/content/AssetsFolder.h"
#include "app/content/ClipSynthesizer.h"
#include "app/content/ContentError.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "kestrune/SFX/Controller/AudioManager.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using nlohmann::json;

// The largest distance from zero, so a negative swing counts as much as a positive one. A clip
// without samples gives 0.
float Peak(const engine::audio::AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.data()) peak = std::max(peak, std::abs(s));
    return peak;
}

// The largest step between neighbouring samples, the last to the first included when it loops.
float LargestStep(const engine::audio::AudioClip& clip, bool around) {
    // With around set, the search starts from the seam. For samples 0.1, 0.3, -0.2 the seam is a
    // step of 0.3, the inner steps are 0.2 and 0.5, and the result is 0.5. Looking at the seam
    // needs at least one sample, as front() and back() are undefined on an empty clip.
    auto d = clip.data();
    float step = around ? std::abs(d.front() - d.back()) : 0.0f;
    for (std::size_t i = 1; i < d.size(); ++i) step = std::max(step, std::abs(d[i] - d[i - 1]));
    return step;
}

class AudioAssetTest : public testing::Test {
protected:
    // The shipped asset, generated once for the suite: its music takes a moment to render.
    static const AudioAsset& Shipped() {
        // The lambda runs on the first call only, and later tests share its result. Its override
        // lasts just for the load, and makes this the shipped asset even when the environment
        // names another folder.
        static const AudioAsset asset = [] {
            ScopedAssetsFolder shipped(AssetsFolder::Default().string());
            return AudioAsset::LoadDefault();
        }();
        return asset;
    }

    // Must stay above file, whose initializer uses it. Each test has its own fixture, so it starts
    // with an empty folder and no audio.json until Write is called.
    engine::platform::test::TempFolder folder;
    std::filesystem::path file = folder / "audio.json";

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a following Load reads it.
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    AudioAsset Load() const { return AudioAsset::Load(file); }
    std::string LoadError() const {
        // Only a ContentError is turned into text; another kind of exception escapes and fails the
        // test. A load that succeeds gives "loaded", which matches none of the expected messages
        // and shows up plainly in the failure.
        try {
            Load();
        } catch (const ContentError& error) {
            return error.what();
        }
        return "loaded";
    }

    // A small asset that loads: one clip of each kind, every use through the SFX group.
    static json SmallAsset() {
        // Shared by the four sounds whose clips no test looks at: gameSoundtrack, buttonClick,
        // skill and lose. It names SFX because a sound needs a group with voices, and the other
        // two groups have null there.
        json use = {{"group", "SFX"}, {"clips", {"beep"}}};
        // The edits below reach into this by index, so the order of groups and clips is part of
        // the fixture. Mind the braces too: nlohmann reads a list made up only of pairs that start
        // with a string as an object. The three notes of the first chord keep "chords" an array;
        // two chords of two notes each would become an object.
        return json{
            {"sampleRate", 8000},
            {"groups",
             {{{"name", "Master"}, {"parent", nullptr}, {"defaultVolume", 0.9}, {"reductionFactor", 1.0}, {"voices", nullptr}},
              {{"name", "SFX"}, {"parent", "Master"}, {"defaultVolume", 0.5}, {"reductionFactor", 0.5},
               {"voices", {{"startCount", 1}, {"maxCount", 3}}}},
              {{"name", "UI"}, {"parent", "SFX"}, {"defaultVolume", 0.0}, {"reductionFactor", 1.0}, {"voices", nullptr}}}},
            {"clips",
             {{{"name", "beep"}, {"kind", "blip"}, {"startHz", 1000}, {"endHz", 500}, {"seconds", 0.05}, {"attackSeconds", 0.01},
               {"amplitude", 0.5}},
              {{"name", "hiss"}, {"kind", "noise"}, {"seconds", 0.1}, {"seed", 7}, {"amplitude", 0.25}},
              {{"name", "tune"}, {"kind", "notes"}, {"notes", {"C5", "F#4", "Bb3"}}, {"noteSeconds", 0.1}, {"releaseSeconds", 0.3},
               {"peak", 0.6}},
              {{"name", "song"}, {"kind", "loop"}, {"beatsPerMinute", 120}, {"beatsPerChord", 2},
               {"chords", {{"C4", "E4", "G4"}, {"A3", "C4"}}}, {"pad", 1.0}, {"bass", 0.5}, {"arpeggio", 0.25},
               {"arpeggioNotesPerBeat", 2}, {"peak", 0.4}}}},
            {"sounds",
             {{"menuSoundtrack", {{"group", "SFX"}, {"clips", {"song"}}}}, {"gameSoundtrack", use}, {"buttonClick", use},
              {"skill", use}, {"hit", {{"group", "SFX"}, {"clips", {"hiss", "beep"}}}}, {"win", {{"group", "SFX"}, {"clips", {"tune"}}}},
              {"lose", use}}},
        };
    }
};

// The shipped asset: Master, Music and SFX at their defaults, soundtracks that loop without a seam,
// clicks, skill and hit sounds and the two stings, every one of them heard and none clipping.
TEST_F(AudioAssetTest, TheShippedAssetGivesTheGamesSound) {
    const AudioAsset& asset = Shipped();
    EXPECT_EQ(asset.SampleRate(), 22050);

    // Fatal, because the next lines index the groups. The order is that of the asset: the master
    // first, then its two children.
    ASSERT_EQ(asset.Groups().size(), 3u);
    const AudioAsset::Group& master = asset.Groups()[0];
    const AudioAsset::Group& music = asset.Groups()[1];
    const AudioAsset::Group& sfx = asset.Groups()[2];
    EXPECT_EQ(master.group, asset.Mixer()->master());
    EXPECT_EQ(music.group->path(), "Master/Music");
    EXPECT_EQ(sfx.group->path(), "Master/SFX");
    EXPECT_EQ(music.defaultVolume, 0.7f);
    EXPECT_EQ(sfx.defaultVolume, 0.8f);
    EXPECT_FALSE(master.hasVoices);
    float level = 0.0f;
    ASSERT_TRUE(asset.Mixer()->GetFloat("Music", level));
    // The mixer holds decibels while the asset holds a linear volume: 0.7 becomes 20 * log10(0.7),
    // about -3.1 dB. The master's 0 dB below stands for a volume of 1.
    EXPECT_FLOAT_EQ(level, 20.0f * std::log10(0.7f));
    ASSERT_TRUE(asset.Mixer()->GetFloat("Master", level));
    EXPECT_EQ(level, 0.0f);

    const AudioAsset::Sounds& uses = asset.Uses();
    EXPECT_EQ(uses.menuSoundtrack.group, music.group);
    EXPECT_EQ(uses.gameSoundtrack.group, music.group);
    for (const AudioAsset::Sound* sound : {&uses.buttonClick, &uses.skill, &uses.hit, &uses.win, &uses.lose})
        EXPECT_EQ(sound->group, sfx.group);
    ASSERT_EQ(uses.menuSoundtrack.clips.size(), 1u);
    ASSERT_EQ(uses.gameSoundtrack.clips.size(), 1u);
    // Sixteen beats at 72 a minute last 16 * 60 / 72, about 13.33 s; at 104 a minute the game's
    // track lasts about 9.23 s.
    EXPECT_NEAR(uses.menuSoundtrack.clips[0]->length(), 4 * 4 * 60.0f / 72.0f, 1e-3f);
    EXPECT_NEAR(uses.gameSoundtrack.clips[0]->length(), 4 * 4 * 60.0f / 104.0f, 1e-3f);
    for (const AudioAsset::Sound* track : {&uses.menuSoundtrack, &uses.gameSoundtrack}) {
        const auto& clip = *track->clips[0];
        // Soft edges everywhere, the seam of the loop included: no click anywhere in it.
        EXPECT_LT(LargestStep(clip, true), 0.1f) << clip.name();
    }
    EXPECT_EQ(uses.buttonClick.clips.size(), 2u);
    EXPECT_EQ(uses.hit.clips.size(), 3u);
    // The last note starts after three steps and then rings for its release: 3 * 0.1 + 0.8 gives
    // 1.1 s here, and 3 * 0.2 + 1.0 gives 1.6 s for the losing sting.
    EXPECT_NEAR(uses.win.clips[0]->length(), 3 * 0.1f + 0.8f, 1e-3f);
    EXPECT_NEAR(uses.lose.clips[0]->length(), 3 * 0.2f + 1.0f, 1e-3f);
    // Goes over the clips themselves and not the uses, so a clip that no sound refers to is
    // measured as well.
    for (const auto& clip : asset.Clips()) {
        EXPECT_GT(Peak(*clip), 0.2f) << clip->name();
        EXPECT_LE(Peak(*clip), 0.6f) << clip->name() << " leaves room for the other sounds";
        EXPECT_LE(clip->length(), AudioAsset::MAX_CLIP_SECONDS) << clip->name();
    }
}

TEST_F(AudioAssetTest, ReadsEverySettingOfASmallAsset) {
    Write(SmallAsset().dump());
    AudioAsset asset = Load();
    ASSERT_EQ(asset.Groups().size(), 3u);
    const AudioAsset::Group& sfx = asset.Groups()[1];
    EXPECT_EQ(sfx.defaultVolume, 0.5f);
    EXPECT_EQ(sfx.reductionFactor, 0.5f);
    EXPECT_TRUE(sfx.hasVoices);
    EXPECT_EQ(sfx.startCount, 1);
    EXPECT_EQ(sfx.maxCount, 3);
    EXPECT_EQ(asset.Groups()[2].group->path(), "Master/SFX/UI");
    float level = 0.0f;
    ASSERT_TRUE(asset.Mixer()->GetFloat("SFX", level));
    // The level is the default volume times the reduction factor: 0.5 * 0.5 is 0.25, about -12 dB.
    // The master's 0.9 is not multiplied in; each group reports its own level only.
    EXPECT_FLOAT_EQ(level, 20.0f * std::log10(0.5f * 0.5f));
    ASSERT_TRUE(asset.Mixer()->GetFloat("UI", level));
    // A volume of 0 has no finite decibel value, as its logarithm is minus infinity, so the level
    // stops at -80 dB.
    EXPECT_FLOAT_EQ(level, -80.0f);
    ASSERT_TRUE(asset.Mixer()->GetFloat("Master", level));
    EXPECT_FLOAT_EQ(level, 20.0f * std::log10(0.9f));

    // Only a group with voices gets a config, which leaves SFX alone out of three. The volume
    // settings below have an entry for every group, in the asset's order, hence index 1 for the
    // same group.
    auto configs = asset.AudioConfigs();
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].mixer, sfx.group);
    EXPECT_EQ(configs[0].audioSourcesStartCount, 1);
    EXPECT_EQ(configs[0].audioSourcesMaxCount, 3);
    auto volumes = asset.VolumeSettings();
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[1].mixer, sfx.group);
    EXPECT_EQ(volumes[1].defaultVolume, 0.5f);
    EXPECT_EQ(volumes[1].reductionFactor, 0.5f);
    EXPECT_FALSE(volumes[1].slider);

    // The blip and the noise are the engine's generators with the asset's settings.
    auto blip = engine::audio::AudioClip::Blip("beep", 1000.0f, 500.0f, 0.05f, 0.01f, 8000, 0.5f);
    // The seed makes the noise repeatable, which is what allows the samples to be compared for
    // equality and not just within a tolerance.
    auto noise = engine::audio::AudioClip::NoiseBurst("hiss", 0.1f, 7, 8000, 0.25f);
    ASSERT_TRUE(asset.FindClip("beep") && asset.FindClip("hiss"));
    EXPECT_TRUE(std::ranges::equal(asset.FindClip("beep")->data(), blip->data()));
    EXPECT_TRUE(std::ranges::equal(asset.FindClip("hiss")->data(), noise->data()));
    const auto& tune = *asset.FindClip("tune");
    EXPECT_EQ(tune.frequency(), 8000);
    // Three notes start at 0, 0.1 and 0.2 s, and the last one rings for 0.3 s: 0.5 s at 8000
    // samples a second is 4000.
    EXPECT_EQ(tune.samples(), 4000) << "two steps of 0.1 s and a release of 0.3 s";
    EXPECT_FLOAT_EQ(Peak(tune), 0.6f);
    const auto& song = *asset.FindClip("song");
    // A beat at 120 a minute lasts 0.5 s, so two chords of two beats take 2 s, or 16000 samples.
    // No tail is added for the last notes, since the length has to be whole beats for the loop to
    // join up.
    EXPECT_EQ(song.samples(), 16000) << "two chords of two beats at 120 a minute";
    EXPECT_FLOAT_EQ(Peak(song), 0.4f);
    EXPECT_EQ(asset.FindClip("nothing"), nullptr);

    const AudioAsset::Sounds& uses = asset.Uses();
    ASSERT_EQ(uses.hit.clips.size(), 2u);
    // These compare pointers: a sound shares the clips that FindClip returns, in the order its
    // list names them, and holds no copies of its own.
    EXPECT_EQ(uses.hit.clips[0], asset.FindClip("hiss"));
    EXPECT_EQ(uses.hit.clips[1], asset.FindClip("beep"));
    EXPECT_EQ(uses.menuSoundtrack.clips[0], asset.FindClip("song"));
    EXPECT_EQ(uses.win.clips[0], asset.FindClip("tune"));
}

// Covers the two kinds that are mixed from several notes. The blip and the noise are already held
// against the engine's own generators in the test above.
TEST_F(AudioAssetTest, TheSameAssetGivesTheSameSamples) {
    Write(SmallAsset().dump());
    AudioAsset first = Load();
    AudioAsset second = Load();
    for (const char* name : {"tune", "song"})
        EXPECT_TRUE(std::ranges::equal(first.FindClip(name)->data(), second.FindClip(name)->data())) << name;
}

TEST_F(AudioAssetTest, NotesNameTheirPitches) {
    // MIDI numbers, twelve to the octave, each octave doubling the pitch. Note 60 lies nine
    // semitones under 69: 440 * 2^(-9/12) is about 261.63 Hz.
    EXPECT_FLOAT_EQ(ClipSynthesizer::NoteFrequency(69), 440.0f);
    EXPECT_NEAR(ClipSynthesizer::NoteFrequency(60), 261.6256f, 1e-3f);
    // A tune of one note sounds at that note's pitch.
    json asset = SmallAsset();
    struct Case {
        const char* note;
        int midi;
    };
    // The number is 12 * (octave + 1) plus the semitones above C: F#4 is 12 * 5 + 6 = 66, and Bb3
    // is 12 * 4 + 10 = 58. A sharp, a flat and both ends of the range are included.
    for (const Case c : {Case{"C5", 72}, Case{"F#4", 66}, Case{"Bb3", 58}, Case{"A0", 21}, Case{"B8", 119}}) {
        // The braces make this an array of one string, which is the form the field needs, and not
        // a bare string.
        asset["clips"][2]["notes"] = {c.note};
        Write(asset.dump());
        AudioAsset::ClipPtr clip = Load().FindClip("tune");
        // Count rising zero crossings over the clip's first tenth of a second.
        int crossings = 0;
        auto d = clip->data();
        // A tenth of a second at 8000 samples a second. A single note lasts its release of 0.3 s,
        // or 2400 samples, so the window stays inside the clip.
        const int window = 800;
        for (int i = 1; i < window; ++i) crossings += d[static_cast<std::size_t>(i - 1)] < 0.0f && d[static_cast<std::size_t>(i)] >= 0.0f;
        const float hz = ClipSynthesizer::NoteFrequency(c.midi);
        // B8 is near 7902 Hz, beyond the 4000 Hz that this sample rate can carry, so its crossings
        // would not tell its pitch; that case only checks that the note loads. For C5, at about
        // 523 Hz, some 52 crossings are expected, give or take 12.
        if (hz < 2000.0f) {
            EXPECT_NEAR(crossings, hz * 0.1f, 2.0f + hz * 0.02f) << c.note;
        }
    }
}

// Some rules the table pins down: a parent must be listed before its child, so UI is refused as
// the parent of SFX although it exists further down; "voices" may be null but not left out; a
// sound may not use a group whose voices are null; and C9 is refused, one semitone above the B8
// that loads.
TEST_F(AudioAssetTest, ABrokenFieldIsNamedWithWhatIsWrong) {
    struct Case {
        std::function<void(json&)> edit;
        std::string message;  // after "<file>: "
    };
    // The values worked out from several fields: half of the 8000 sample rate caps startHz at
    // 4000; two steps of 0.1 s and a release of 29.9 s make 30.1 s; two chords of 16 beats at 20 a
    // minute, 3 s a beat, make 96 s. In the last two, each field is within its own range and only
    // the total is too long, so the message names the clip and no field.
    const Case cases[] = {
        {[](json& a) { a.erase("sampleRate"); }, "sampleRate: is missing"},
        {[](json& a) { a["sampleRate"] = 4000; }, "sampleRate: must be from 8000 to 48000, not 4000"},
        {[](json& a) { a["volume"] = 1; }, "volume: unknown field"},
        {[](json& a) { a["groups"] = json::array(); }, "groups: must not be empty"},
        {[](json& a) { a["groups"][0]["name"] = "Main"; },
         "groups[0].name: the first group is the mixer's master and must be named \"Master\", not \"Main\""},
        {[](json& a) { a["groups"][0]["parent"] = "SFX"; }, "groups[0].parent: the master has no parent: must be null"},
        {[](json& a) { a["groups"][1]["parent"] = "Musik"; }, "groups[1].parent: no earlier group is named \"Musik\""},
        {[](json& a) { a["groups"][1]["parent"] = "UI"; }, "groups[1].parent: no earlier group is named \"UI\""},
        {[](json& a) { a["groups"][1]["parent"] = nullptr; }, "groups[1].parent: must be a string, not null"},
        {[](json& a) { a["groups"][2]["name"] = "SFX"; }, "groups[2].name: \"SFX\" is already the name of groups[1]"},
        {[](json& a) { a["groups"][2]["name"] = "Master"; }, "groups[2].name: \"Master\" is already the name of groups[0]"},
        {[](json& a) { a["groups"][1]["defaultVolume"] = 1.5; }, "groups[1].defaultVolume: must be from 0 to 1, not 1.5"},
        {[](json& a) { a["groups"][1]["reductionFactor"] = 0; }, "groups[1].reductionFactor: must be greater than 0, not 0"},
        {[](json& a) { a["groups"][1]["reductionFactor"] = 2; }, "groups[1].reductionFactor: must be at most 1, not 2"},
        {[](json& a) { a["groups"][1]["voices"]["maxCount"] = 0; }, "groups[1].voices.maxCount: must be from 1 to 256, not 0"},
        {[](json& a) { a["groups"][1]["voices"]["startCount"] = 4; },
         "groups[1].voices.startCount: must be at most maxCount (3), not 4"},
        {[](json& a) { a["groups"][1]["voices"]["count"] = 4; }, "groups[1].voices.count: unknown field"},
        {[](json& a) { a["groups"][1].erase("voices"); }, "groups[1].voices: is missing"},
        {[](json& a) { a["clips"] = json::array(); }, "clips: must not be empty"},
        {[](json& a) { a["clips"][1]["name"] = "beep"; }, "clips[1].name: \"beep\" is already the name of clips[0]"},
        {[](json& a) { a["clips"][0]["kind"] = "chirp"; },
         "clips[0].kind: unknown clip kind \"chirp\" (known: blip, noise, notes, loop)"},
        {[](json& a) { a["clips"][0]["startHz"] = 4500; },
         "clips[0].startHz: must be at most 4000 (half the sample rate), not 4500"},
        {[](json& a) { a["clips"][0]["endHz"] = -5; }, "clips[0].endHz: must be greater than 0, not -5"},
        {[](json& a) { a["clips"][0]["seconds"] = 31; }, "clips[0].seconds: must be at most 30, not 31"},
        {[](json& a) { a["clips"][0]["attackSeconds"] = 0.2; }, "clips[0].attackSeconds: must be at most seconds (0.05), not 0.2"},
        {[](json& a) { a["clips"][0]["amplitude"] = 2; }, "clips[0].amplitude: must be from 0 to 1, not 2"},
        {[](json& a) { a["clips"][0]["seed"] = 2; }, "clips[0].seed: unknown field"},
        {[](json& a) { a["clips"][1]["seed"] = -1; }, "clips[1].seed: must be at least 0, not -1"},
        {[](json& a) { a["clips"][2]["notes"] = json::array(); }, "clips[2].notes: must not be empty"},
        {[](json& a) { a["clips"][2]["notes"][1] = "H4"; },
         "clips[2].notes[1]: unknown note \"H4\" (notes are written like C4, F#3 or Bb5)"},
        {[](json& a) { a["clips"][2]["notes"][1] = "C9"; },
         "clips[2].notes[1]: unknown note \"C9\" (notes are written like C4, F#3 or Bb5)"},
        {[](json& a) { a["clips"][2]["notes"][1] = "Cx4"; },
         "clips[2].notes[1]: unknown note \"Cx4\" (notes are written like C4, F#3 or Bb5)"},
        {[](json& a) { a["clips"][2]["notes"][1] = 60; }, "clips[2].notes[1]: must be a string, not a number"},
        {[](json& a) { a["clips"][2]["peak"] = 1.2; }, "clips[2].peak: must be at most 1, not 1.2"},
        {[](json& a) { a["clips"][2]["releaseSeconds"] = 29.9; }, "clips[2]: lasts 30.1 s; a clip lasts at most 30 s"},
        {[](json& a) { a["clips"][3]["chords"][1] = json::array(); }, "clips[3].chords[1]: must not be empty"},
        {[](json& a) { a["clips"][3]["chords"][0][2] = "G"; },
         "clips[3].chords[0][2]: unknown note \"G\" (notes are written like C4, F#3 or Bb5)"},
        {[](json& a) { a["clips"][3]["beatsPerMinute"] = 10; }, "clips[3].beatsPerMinute: must be from 20 to 300, not 10"},
        {[](json& a) { a["clips"][3]["beatsPerChord"] = 16; a["clips"][3]["beatsPerMinute"] = 20; },
         "clips[3]: lasts 96 s; a clip lasts at most 30 s"},
        {[](json& a) { a["clips"][3]["arpeggioNotesPerBeat"] = 0; }, "clips[3].arpeggioNotesPerBeat: must be from 1 to 8, not 0"},
        {[](json& a) { a["clips"][3].erase("bass"); }, "clips[3].bass: is missing"},
        {[](json& a) { a["sounds"].erase("win"); }, "sounds.win: is missing"},
        {[](json& a) { a["sounds"]["victory"] = a["sounds"]["win"]; }, "sounds.victory: unknown field"},
        {[](json& a) { a["sounds"]["hit"]["group"] = "Voices"; }, "sounds.hit.group: no group is named \"Voices\""},
        {[](json& a) { a["sounds"]["hit"]["group"] = "UI"; },
         "sounds.hit.group: the group \"UI\" has no voices to play through"},
        {[](json& a) { a["sounds"]["hit"]["clips"] = json::array(); }, "sounds.hit.clips: must not be empty"},
        {[](json& a) { a["sounds"]["hit"]["clips"][1] = "boom"; }, "sounds.hit.clips[1]: no clip is named \"boom\""},
        {[](json& a) { a["sounds"]["lose"]["loop"] = true; }, "sounds.lose.loop: unknown field"},
        {[](json& a) { a = json::array(); }, "must be an object, not an array"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one edit never adds to another and the message can
        // only be about the field just changed.
        json asset = SmallAsset();
        c.edit(asset);
        Write(asset.dump(2));
        EXPECT_EQ(LoadError(), file.string() + ": " + c.message);
    }
    // The file left by the last case is removed, which separates a missing file from one that
    // cannot be used.
    std::filesystem::remove(file);
    EXPECT_EQ(LoadError(), file.string() + ": no such file");
}

// The shipped sound through the audio manager: pools from the asset, a soundtrack on the music group.
TEST_F(AudioAssetTest, TheAudioManagerPlaysTheAssetsSounds) {
    const AudioAsset& asset = Shipped();
    engine::core::World world;
    engine::core::FrameLoop loop(world);
    engine::core::GameObject& object = world.CreateGameObject("Audio Manager");
    // The object is inactive while the component is added and given its configs, and is switched
    // on only afterwards. The source count that follows depends on the configs being in place by
    // then.
    object.SetActive(false);
    auto& manager = object.AddComponent<Kestrune::SFX::Controller::AudioManager>();
    manager.AudioConfigs = asset.AudioConfigs();
    object.SetActive(true);
    EXPECT_EQ(manager.AudioSources().size(), 10u) << "2 music voices and 8 for the sound effects";

    Kestrune::SFX::Model::AudioPlayConfig soundtrack;
    soundtrack.Mixer = asset.Uses().menuSoundtrack.group;
    soundtrack.IsLoop = true;
    soundtrack.HasFadeIn = true;
    // The call takes a list of clips. The soundtrack's list has just one, so which clip is played
    // is certain and can be checked below.
    auto voice = manager.PlayAudio(asset.Uses().menuSoundtrack.clips, soundtrack);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->clip(), asset.Uses().menuSoundtrack.clips[0]);
    EXPECT_EQ(voice->outputAudioMixerGroup()->name(), "Music");
}

}  // namespace
}  // namespace Tarvix::App::Test
