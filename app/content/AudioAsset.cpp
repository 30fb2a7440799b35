/*
 * Reads the audio asset into a mixer with its groups, a list of synthesized clips and the sounds
 * that refer to both by name. Load runs ReadGroups, ReadClips and ReadSounds under one collector
 * and throws what they gathered, so a caller never receives a half-read asset. Because reading
 * goes on after a mistake, everyGroupRead, everyClipRead and unusableClips remember which entries
 * were left out, and ReadSound uses them to avoid blaming a sound for a name whose real fault lies
 * in its definition. AudioConfigs and VolumeSettings then repackage the groups for the audio
 * system.
 */
#include "app/content/AudioAsset.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetProblems.h"
#include "app/content/AssetsFolder.h"
#include "app/content/ClipSynthesizer.h"
#include "kestrune/SFX/Controller/AudioSettingsScreen.h"

namespace Tarvix::App {

namespace {

// The shortest text that reads back as the same value: 0.05, 30.1, 96.
std::string Number(float value) { return fmt::format("{}", value); }

// The elements of an array that must hold at least one.
std::vector<AssetNode> NonEmpty(const AssetNode& node) {
    std::vector<AssetNode> elements = node.Elements();
    // No elements can also mean a wrong type that Elements has already reported; the collector
    // then drops this second report at the same place.
    if (elements.empty()) node.Report("must not be empty");
    return elements;
}

float Seconds(const AssetNode& node) { return node.PositiveFloat(AudioAsset::MAX_CLIP_SECONDS); }

// A level above 0 and at most 1.
float Peak(const AssetNode& node) { return node.PositiveFloat(1.0); }

float Hertz(const AssetNode& node, int sampleRate) {
    const float hz = node.PositiveFloat();
    // Above half the sample rate a tone folds back as a different, wrong one.
    if (hz > static_cast<float>(sampleRate) * 0.5f) {
        // At a sample rate of 44100 the limit is 22050; a higher tone is reported, then held to
        // that limit so that reading can go on.
        node.Report("must be at most " + std::to_string(sampleRate / 2) + " (half the sample rate), not " + node.Text());
        return static_cast<float>(sampleRate) * 0.5f;
    }
    return hz;
}

// "C4", "F#3", "Bb5": a letter, an optional sharp or flat, an octave from 0 to 8.
float Note(const AssetNode& node) {
    const std::string text = node.String();
    // Semitones above the C of the same octave, indexed by letter from A; A is 9, not 0, because
    // an octave starts at C.
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    bool valid = text.size() >= 2 && text.size() <= 3 && text[0] >= 'A' && text[0] <= 'G';
    // The table is indexed only once the letter is known to be A to G.
    int semitone = valid ? SEMITONES[text[0] - 'A'] : 0;
    if (valid && text.size() == 3) {
        if (text[1] == '#') ++semitone;
        else if (text[1] == 'b') --semitone;
        else valid = false;
    }
    // The check on valid also keeps back() from being called on an empty text.
    const char octave = valid ? text.back() : '\0';
    if (!valid || octave < '0' || octave > '8') {
        // A value that is not a string reaches this point as "" with its problem already recorded,
        // so it is not called an unknown note as well.
        if (!node.HasProblems()) node.Report("unknown note \"" + text + "\" (notes are written like C4, F#3 or Bb5)");
        return ClipSynthesizer::NoteFrequency(60);  // C4
    }
    // C4 gives 12 * 5 + 0 = 60, F#3 gives 12 * 4 + 6 = 54 and Bb5 gives 12 * 6 + 10 = 82. A flat
    // on C gives -1, so Cb4 is 59, the same as B3.
    return ClipSynthesizer::NoteFrequency(12 * (octave - '0' + 1) + semitone);
}

AudioAsset::ClipPtr ReadBlip(const AssetNode& node, const std::string& name, int sampleRate) {
    node.ExpectObject({"name", "kind", "startHz", "endHz", "seconds", "attackSeconds", "amplitude"});
    const float startHz = Hertz(node.Field("startHz"), sampleRate);
    const float endHz = Hertz(node.Field("endHz"), sampleRate);
    const float seconds = Seconds(node.Field("seconds"));
    AssetNode attackNode = node.Field("attackSeconds");
    const float attack = attackNode.Float(0.0);
    // The limit depends on another field, so it cannot be part of the Float call; an attack
    // already reported is not reported again.
    if (attack > seconds && !attackNode.HasProblems()) attackNode.Report("must be at most seconds (" + Number(seconds) + "), not " + attackNode.Text());
    const float amplitude = node.Field("amplitude").Float(0.0, 1.0);
    return engine::audio::AudioClip::Blip(name, startHz, endHz, seconds, attack, sampleRate, amplitude);
}

AudioAsset::ClipPtr ReadNoise(const AssetNode& node, const std::string& name, int sampleRate) {
    node.ExpectObject({"name", "kind", "seconds", "seed", "amplitude"});
    const float seconds = Seconds(node.Field("seconds"));
    // Int(0) refuses negative numbers and falls back to 0, so the cast to unsigned cannot wrap.
    const auto seed = static_cast<std::uint32_t>(node.Field("seed").Int(0));
    const float amplitude = node.Field("amplitude").Float(0.0, 1.0);
    return engine::audio::AudioClip::NoiseBurst(name, seconds, seed, sampleRate, amplitude);
}

// The length follows from several fields together, none of which need be wrong alone, so the
// problem is reported at the whole clip entry.
void CheckLength(const AssetNode& node, float seconds) {
    if (seconds > AudioAsset::MAX_CLIP_SECONDS)
        node.Report("lasts " + Number(seconds) + " s; a clip lasts at most " + Number(AudioAsset::MAX_CLIP_SECONDS) + " s");
}

AudioAsset::ClipPtr ReadNotes(const AssetNode& node, const std::string& name, int sampleRate) {
    node.ExpectObject({"name", "kind", "notes", "noteSeconds", "releaseSeconds", "peak"});
    ClipSynthesizer::Notes notes;
    for (const AssetNode& note : NonEmpty(node.Field("notes"))) notes.notes.push_back(Note(note));
    notes.noteSeconds = Seconds(node.Field("noteSeconds"));
    notes.releaseSeconds = Seconds(node.Field("releaseSeconds"));
    notes.peak = Peak(node.Field("peak"));
    // Must come after the fields above are filled in, since the length is computed from them.
    CheckLength(node, ClipSynthesizer::NotesSeconds(notes));
    return ClipSynthesizer::RenderNotes(name, notes, sampleRate);
}

AudioAsset::ClipPtr ReadLoop(const AssetNode& node, const std::string& name, int sampleRate) {
    node.ExpectObject({"name", "kind", "beatsPerMinute", "beatsPerChord", "chords", "pad", "bass", "arpeggio",
                       "arpeggioNotesPerBeat", "peak"});
    ClipSynthesizer::Loop loop;
    // The lower limit also serves as the fallback: a tempo of the wrong type becomes 20, not 0.
    loop.beatsPerMinute = node.Field("beatsPerMinute").Float(20.0, 300.0);
    loop.beatsPerChord = node.Field("beatsPerChord").Int(1, 16);
    for (const AssetNode& chordNode : NonEmpty(node.Field("chords"))) {
        std::vector<float> chord;
        // An empty chord is reported at its own path, such as "clips[3].chords[1]", and the
        // remaining chords are still read.
        for (const AssetNode& note : NonEmpty(chordNode)) chord.push_back(Note(note));
        loop.chords.push_back(std::move(chord));
    }
    loop.pad = node.Field("pad").Float(0.0, 1.0);
    loop.bass = node.Field("bass").Float(0.0, 1.0);
    loop.arpeggio = node.Field("arpeggio").Float(0.0, 1.0);
    loop.arpeggioNotesPerBeat = node.Field("arpeggioNotesPerBeat").Int(1, 8);
    loop.peak = Peak(node.Field("peak"));
    CheckLength(node, ClipSynthesizer::LoopSeconds(loop));
    return ClipSynthesizer::RenderLoop(name, loop, sampleRate);
}

}  // namespace

AudioAsset AudioAsset::LoadDefault() { return Load(AssetsFolder::File(ASSET_FILE)); }

AudioAsset AudioAsset::Load(const std::filesystem::path& file) {
    AssetProblems problems;
    AudioAsset loaded;
    problems.Collect([&] {
        AssetFile asset(file, problems);
        AssetNode root = asset.Root();
        root.ExpectObject({"sampleRate", "groups", "clips", "sounds"});
        // The order of these four steps matters: clips are rendered at sampleRate and their tones
        // checked against it, and sounds look up groups and clips that must already be there.
        loaded.sampleRate = root.Field("sampleRate").Int(MIN_SAMPLE_RATE, MAX_SAMPLE_RATE);
        loaded.ReadGroups(root.Field("groups"));
        loaded.ReadClips(root.Field("clips"));
        loaded.ReadSounds(root.Field("sounds"));
    });
    // Broken fields have left substitutes in the result, so this has to come before the return.
    problems.ThrowIfAny();
    return loaded;
}

// The first entry describes the master that the mixer already has; each later one is added under a
// group read before it, so the groups form a tree without cycles.
void AudioAsset::ReadGroups(const AssetNode& list) {
    mixer = std::make_shared<engine::audio::AudioMixer>();
    std::vector<AssetNode> entries = NonEmpty(list);
    // With no entries there is nothing a sound could name, and the flag stops ReadSound from
    // reporting every group name on top of the empty list.
    everyGroupRead = !entries.empty();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AssetNode& entry = entries[i];
        entry.ExpectObject({"name", "parent", "defaultVolume", "reductionFactor", "voices"});
        AssetNode nameNode = entry.Field("name");
        const std::string name = nameNode.Name();
        AssetNode parentNode = entry.Field("parent");
        Group group;
        if (i == 0) {
            if (name != engine::audio::AudioMixer::MASTER_NAME && !nameNode.HasProblems())
                nameNode.Report("the first group is the mixer's master and must be named \"Master\", not \"" + name + "\"");
            if (!parentNode.IsNull()) parentNode.Report("the master has no parent: must be null");
            // Taken even when the name or parent was wrong, so the first entry always ends up in
            // groups and can serve as the fallback parent below.
            group.group = mixer->master();
            mixer->ExposeVolume(group.group, mixer->master()->name());
        } else {
            // A group without a usable name or parent is left out; what names it is then reported too.
            if (nameNode.HasProblems()) {
                everyGroupRead = false;
                continue;
            }
            auto same = std::find_if(groups.begin(), groups.end(), [&name](const Group& g) { return g.group->name() == name; });
            if (same != groups.end()) {
                everyGroupRead = false;
                nameNode.Report("\"" + name + "\" is already the name of " + entries[static_cast<std::size_t>(same - groups.begin())].Path());
                continue;
            }
            const std::string parentName = parentNode.String();
            // Only groups already read are searched, which is what makes a parent that comes later
            // in the list an error.
            const Group* parent = GroupNamed(parentName);
            if (parent == nullptr) {
                if (!parentNode.HasProblems()) parentNode.Report("no earlier group is named \"" + parentName + "\"");
                // Hanging the group under the master keeps it in the list, so later groups and
                // sounds that name it are not reported too. The pointer leads into groups and is
                // used before the push_back below can move them.
                parent = &groups.front();
            }
            group.group = mixer->AddGroup(name, parent->group, name);
        }
        group.defaultVolume = entry.Field("defaultVolume").Float(0.0, 1.0);
        group.reductionFactor = Peak(entry.Field("reductionFactor"));
        // A null here is valid and means a group that sounds cannot play through. A missing member
        // is null as well, being a placeholder, and HasProblems tells the two apart.
        AssetNode voices = entry.Field("voices");
        // Broken voices still count as voices, so the sounds played through the group say nothing more.
        if (!voices.IsNull() || voices.HasProblems()) {
            voices.ExpectObject({"startCount", "maxCount"});
            group.hasVoices = true;
            group.maxCount = voices.Field("maxCount").Int(1, MAX_VOICES);
            AssetNode start = voices.Field("startCount");
            group.startCount = start.Int(0, MAX_VOICES);
            // A mistyped maxCount falls back to 1, and a startCount of 4 would then be reported
            // against a limit nobody wrote. Asking voices covers both counts, since HasProblems
            // also looks inside the node.
            if (group.startCount > group.maxCount && !voices.HasProblems())
                start.Report("must be at most maxCount (" + std::to_string(group.maxCount) + "), not " + start.Text());
        }
        // The mixer starts at the default volume; the same two numbers are handed out again by
        // VolumeSettings.
        mixer->SetFloat(group.group->name(), Kestrune::SFX::Controller::AudioSettingsScreen::VolumeToDecibels(group.defaultVolume,
                                                                                             group.reductionFactor));
        groups.push_back(std::move(group));
    }
}

// Needs sampleRate to be set. An entry ends up in clips, in unusableClips, or, without a usable
// name of its own, in neither, which clears everyClipRead.
void AudioAsset::ReadClips(const AssetNode& list) {
    std::vector<AssetNode> entries = NonEmpty(list);
    // The entry of each clip read, at the same index.
    std::vector<AssetNode> clipNodes;
    everyClipRead = !entries.empty();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AssetNode& entry = entries[i];
        AssetNode nameNode = entry.Field("name");
        const std::string name = nameNode.Name();
        if (nameNode.HasProblems()) {
            everyClipRead = false;
            continue;
        }
        if (FindClip(name)) {
            // The search ends because FindClip has just found the name, and the index fits
            // clipNodes because both lists grow together.
            std::size_t earlier = 0;
            while (clips[earlier]->name() != name) ++earlier;
            nameNode.Report("\"" + name + "\" is already the name of " + clipNodes[earlier].Path());
            everyClipRead = false;
            continue;
        }
        AssetNode kindNode = entry.Field("kind");
        const std::string kind = kindNode.String();
        ClipPtr clip;
        if (kind == "blip") clip = ReadBlip(entry, name, sampleRate);
        else if (kind == "noise") clip = ReadNoise(entry, name, sampleRate);
        else if (kind == "notes") clip = ReadNotes(entry, name, sampleRate);
        else if (kind == "loop") clip = ReadLoop(entry, name, sampleRate);
        else if (!kindNode.HasProblems()) kindNode.Report("unknown clip kind \"" + kind + "\" (known: blip, noise, notes, loop)");
        // The name is known though the clip is not, so it is remembered: a sound that uses it is
        // then not told that no such clip exists.
        if (!clip) {
            unusableClips.push_back(name);
            continue;
        }
        clips.push_back(std::move(clip));
        clipNodes.push_back(entry);
    }
}

// All seven sounds are required. A missing one is reported by Field, and ReadSound then runs on a
// placeholder without recording more.
void AudioAsset::ReadSounds(const AssetNode& node) {
    node.ExpectObject({"menuSoundtrack", "gameSoundtrack", "buttonClick", "skill", "hit", "win", "lose"});
    sounds.menuSoundtrack = ReadSound(node.Field("menuSoundtrack"));
    sounds.gameSoundtrack = ReadSound(node.Field("gameSoundtrack"));
    sounds.buttonClick = ReadSound(node.Field("buttonClick"));
    sounds.skill = ReadSound(node.Field("skill"));
    sounds.hit = ReadSound(node.Field("hit"));
    sounds.win = ReadSound(node.Field("win"));
    sounds.lose = ReadSound(node.Field("lose"));
}

AudioAsset::Sound AudioAsset::ReadSound(const AssetNode& node) const {
    node.ExpectObject({"group", "clips"});
    Sound sound;
    AssetNode groupNode = node.Field("group");
    const std::string groupName = groupNode.String();
    const Group* group = GroupNamed(groupName);
    if (group == nullptr) {
        // When some group was left out, the name may be the one that group was meant to have, so
        // nothing is said; the problem at the group's own entry already refuses the file.
        if (!groupNode.HasProblems() && everyGroupRead) groupNode.Report("no group is named \"" + groupName + "\"");
    } else if (!group->hasVoices) {
        groupNode.Report("the group \"" + groupName + "\" has no voices to play through");
    } else {
        sound.group = group->group;
    }
    for (const AssetNode& clipNode : NonEmpty(node.Field("clips"))) {
        const std::string clipName = clipNode.String();
        ClipPtr clip = FindClip(clipName);
        if (!clip) {
            const bool unusable = std::find(unusableClips.begin(), unusableClips.end(), clipName) != unusableClips.end();
            // Reported only when the name itself is fine, every clip entry had a usable name and
            // no clip of this name failed; otherwise this would repeat an earlier problem.
            if (!clipNode.HasProblems() && everyClipRead && !unusable) clipNode.Report("no clip is named \"" + clipName + "\"");
            continue;
        }
        sound.clips.push_back(std::move(clip));
    }
    return sound;
}

// The pointer leads into groups and holds only until another group is added. Null when there is no
// such group, which callers must check.
const AudioAsset::Group* AudioAsset::GroupNamed(const std::string& name) const {
    for (const Group& group : groups)
        if (group.group->name() == name) return &group;
    return nullptr;
}

// At most one clip can match, because ReadClips uses this same search to refuse a name already
// taken.
AudioAsset::ClipPtr AudioAsset::FindClip(const std::string& name) const {
    for (const ClipPtr& clip : clips)
        if (clip->name() == name) return clip;
    return nullptr;
}

// Groups without voices are skipped, so positions in this list need not match those in groups or
// in VolumeSettings.
std::vector<Kestrune::SFX::Model::AudioConfig> AudioAsset::AudioConfigs() const {
    std::vector<Kestrune::SFX::Model::AudioConfig> configs;
    for (const Group& group : groups)
        if (group.hasVoices) configs.push_back({group.group, group.startCount, group.maxCount});
    return configs;
}

// Unlike AudioConfigs this covers every group, the master and those without voices included, in
// the order of the asset.
std::vector<Kestrune::SFX::Model::VolumeConfig> AudioAsset::VolumeSettings() const {
    std::vector<Kestrune::SFX::Model::VolumeConfig> settings;
    for (const Group& group : groups) settings.push_back({group.group, nullptr, group.defaultVolume, group.reductionFactor});
    return settings;
}

}  // namespace Tarvix::App
